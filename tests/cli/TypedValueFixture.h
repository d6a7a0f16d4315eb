#pragma once
// Imports one column of values into a typed SQLite column through the program, and reads
// back per value what the table holds or that its row failed into the bad-row file.
#include <string>
#include <vector>

#include "CliFixture.h"

namespace pentra::testing {

class TypedValueFixture : public CliFixture {
protected:
  // What became of each value, in order: SQLite's quote() of the stored value ("1234.56",
  // "5.0", "12", "'abc'", "NULL"), or "failed" when its row is in the bad-row file and not in
  // the table. The table is t (ID INTEGER, V <type>); `field` is the field item of V in the
  // session ("V*REAL**", "D*DATETIME*yyyy-mm-dd*").
  std::vector<std::string> Import(const std::string& type, const std::vector<std::string>& values,
                                  const std::string& extraKeys = "", const std::string& fieldItem = "") {
    const std::string session = WriteImportSession(type, values, extraKeys, fieldItem);
    const std::string name = "values" + std::to_string(runs_);
    RunSession(session);
    const std::string bad = Exists(name + "_bad.txt") ? Read(name + "_bad.txt") : "";
    std::vector<std::string> outcome;
    for (size_t i = 0; i < values.size(); ++i) {
      const std::string id = std::to_string(i + 1);
      const std::vector<std::string> stored = Rows(name + ".db", "select quote(V) from t where ID = " + id);
      if (stored.size() == 1) {
        outcome.push_back(stored[0]);
      } else {
        EXPECT_NE(bad.find("\"" + id + "\","), std::string::npos) << "row " << id << " is in neither the table nor "
                                                                  << "the bad-row file";
        outcome.push_back("failed");
      }
    }
    return outcome;
  }

  // The session of the next import: its files are values<n>.xml, .xif, .db and .log, n
  // counting the imports of the test.
  std::string WriteImportSession(const std::string& type, const std::vector<std::string>& values,
                                 const std::string& extraKeys = "", const std::string& fieldItem = "") {
    ++runs_;
    const std::string name = "values" + std::to_string(runs_);
    lastDatabase_ = name + ".db";
    Sql(name + ".db", "create table t (ID INTEGER, V " + type + ")");
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rows>\n";
    for (size_t i = 0; i < values.size(); ++i)
      xml += "  <row><id>" + std::to_string(i + 1) + "</id><v>" + values[i] + "</v></row>\n";
    const std::string source = Write(name + ".xml", xml + "</rows>\n");
    return Write(
        name + ".xif", "[Load]\r\nConvertType=XmlToTable\r\nSourceType=Xml\r\nDestType=Table\r\nSourceFile=" + source +
                           "\r\nDataItem=<rows>|<row>\r\nSublevel=1\r\nColumns=1|2\r\nSelectedColumnNames=id|v\r\n"
                           "MapColumns=1\r\nDestTable=t\r\nLoadType=0\r\nDestFields=ID*INTEGER**|" +
                           (fieldItem.empty() ? "V*" + type + "**" : fieldItem) + "\r\nErrorsToAllow=0\r\n" + extraKeys +
                           "[TargetDB]\r\nDatabase=" + Path(name + ".db") + "\r\n");
  }

  // Runs the last session written, logging into values<n>.log.
  void RunSession(const std::string& session) {
    lastLog_ = "values" + std::to_string(runs_) + ".log";
    lastRun_ = Run({"session=" + session, "logfile=" + Path(lastLog_)});
  }

  const CliResult& LastRun() const { return lastRun_; }
  std::vector<std::string> LastLog() const { return LogMessages(lastLog_); }
  const std::string& LastDatabase() const { return lastDatabase_; }

private:
  int runs_ = 0;
  CliResult lastRun_;
  std::string lastLog_;
  std::string lastDatabase_;
};

}  // namespace pentra::testing
