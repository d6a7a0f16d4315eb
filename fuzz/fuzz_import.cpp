// Imports arbitrary bytes as an XML file through the whole program, as the command line runs
// a session, into a new SQLite table, and stops when the run's report disagrees with what it
// left behind: the rows it says it converted must be the table's rows, and the rows it says
// it could not convert must be the bad-row file's rows. The first two bytes choose the
// session: the record path (from the bytes' own structure), the two columns imported, the
// typed column's type and date format, NULL markers, the load type and whether values the
// column cannot hold are kept.
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ReaderTrace.h"
#include "program/CoreClasses.h"
#include "program/Main.h"

namespace {

const char* const kTypes[] = {"TEXT", "INTEGER", "REAL", "DATETIME"};
const char* const kDateFormats[] = {"yyyy-mm-dd", "dd/mm/yyyy", "mm/dd/yyyy", "yyyy-mm-dd hh:nn:ss", "",
                                    "dd.mm.yy",   "yyyymmdd",   "hh:nn"};
const char* const kLoadTypes[] = {"0", "1"};  // Append, Replace: the table holds what was written

// The options the first two bytes choose.
struct TChoice {
  explicit TChoice(uint8_t first, uint8_t second)
      : type(kTypes[first & 3]),
        keepUnconvertible(first & 4),
        nullMarkers((first & 8) ? "N/A" : ""),
        loadType(kLoadTypes[(first >> 4) & 1]),
        setup((first >> 5) | (second >> 6) << 3),
        dateFormat(kDateFormats[second & 7]),
        columns((second >> 3) & 7) {}
  const char* type;
  bool keepUnconvertible;
  const char* nullMarkers;
  const char* loadType;
  unsigned setup;
  const char* dateFormat;
  unsigned columns;
};

// A folder of this process for each input's files, removed when the process ends.
struct TFolder {
  TFolder() : path("/dev/shm/pentra-fuzz-import-" + std::to_string(::getpid())) {
    std::filesystem::create_directories(path);
    ::setenv("HOME", path.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (path + "/data").c_str(), 1);
    pentra::RegisterCoreClasses();
  }
  ~TFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

std::string RunFolder() {
  static const TFolder folder;
  static unsigned long number = 0;
  const std::string path = folder.path + "/" + std::to_string(++number);  // new names: no cache knows them
  std::filesystem::create_directories(path);
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

[[noreturn]] void Fail(const std::string& what, const std::string& folder) {
  std::fprintf(stderr, "%s\nsession:\n%s\nlog:\n%s\n", what.c_str(), ReadFile(folder + "/run.xif").c_str(),
               ReadFile(folder + "/run.log").c_str());
  std::abort();
}

int Exec(sqlite3* db, const std::string& sql) {
  int count = 0;
  sqlite3_exec(
      db, sql.c_str(),
      [](void* out, int, char** values, char**) {
        *static_cast<int*>(out) = values[0] ? std::atoi(values[0]) : 0;
        return 0;
      },
      &count, nullptr);
  return count;
}

// The columns the reader finds under the setup; empty when it cannot open the file.
std::vector<std::string> ColumnsOf(const std::string& path, const pentra::test::TraceSetup& setup) {
  pentra::TXmlReader reader;
  reader.SetRecordPath(setup.recordPath);
  reader.SetSublevel(setup.sublevel);
  reader.SetRecordOnPath(setup.recordOnPath);
  std::vector<std::string> names;
  try {
    reader.SetFileName(path);
    reader.Open();
    for (int i = 0; i < reader.GetFieldCount(); ++i) names.push_back(reader.GetFieldName(i));
  } catch (const std::exception&) {
  }
  return names;
}

std::string Session(const std::string& folder, const pentra::test::TraceSetup& setup,
                    const std::vector<std::string>& columns, const TChoice& choice) {
  // The first column into A, another (or "v", which no file of the corpus may have) into V.
  const size_t a = columns.empty() ? 0 : choice.columns % columns.size();
  const size_t v = columns.size() < 2 ? a + 1 : (a + 1 + choice.columns / 7) % columns.size();
  const std::string aName = columns.empty() ? "a" : columns[a];
  const std::string vName = v < columns.size() ? columns[v] : "v";
  const std::string format = std::string(choice.type) == "DATETIME" ? choice.dateFormat : "";
  return "[Load]\r\nConvertType=XmlToTable\r\nSourceType=Xml\r\nDestType=Table\r\nSourceFile=" + folder +
         "/in.xml\r\nDataItem=" + setup.recordPath + "\r\nSublevel=" + std::to_string(setup.sublevel) +
         "\r\nRecordOn=" + setup.recordOnPath + "\r\nColumns=" + std::to_string(a + 1) + "|" + std::to_string(v + 1) +
         "\r\nSelectedColumnNames=" + aName + "|" + vName + "\r\nMapColumns=1\r\nDestTable=t\r\nLoadType=" +
         choice.loadType + "\r\nDestFields=A*TEXT**" + choice.nullMarkers + "|V*" + choice.type + "*" + format + "*" +
         choice.nullMarkers + "\r\nErrorsToAllow=0\r\nKeepUnconvertibleValues=" + (choice.keepUnconvertible ? "1" : "0") +
         "\r\n[TargetDB]\r\nDatabase=" + folder + "/t.db\r\n";
}

// The number after `label` in the log's last line holding it, or 0 without such a line.
int LoggedCount(const std::string& log, const std::string& label, bool numberFirst) {
  const size_t at = log.rfind(label);
  if (at == std::string::npos) return 0;
  if (!numberFirst) return std::atoi(log.c_str() + at + label.size());
  size_t start = at;
  while (start > 0 && std::isdigit(static_cast<unsigned char>(log[start - 1]))) --start;
  return std::atoi(log.c_str() + start);
}

// The records of a bad-row file after its header line: CSV whose quoted values may hold line breaks.
int BadRows(const std::string& folder) {
  int records = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    if (name.size() < 8 || name.compare(name.size() - 8, 8, "_bad.txt") != 0) continue;
    const std::string text = ReadFile(entry.path());
    bool quoted = false;
    int lines = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '"') quoted = !quoted;
      if (text[i] == '\n' && !quoted) ++lines;
    }
    if (!text.empty() && text.back() != '\n') ++lines;
    records += lines > 0 ? lines - 1 : 0;
  }
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const TChoice choice(data[0], data[1]);
  const std::string folder = RunFolder();
  const std::string xml = folder + "/in.xml";
  WriteFile(xml, std::string(reinterpret_cast<const char*>(data + 2), size - 2));
  const std::vector<pentra::test::TraceSetup> setups = pentra::test::SetupsOf(xml);
  const pentra::test::TraceSetup& setup = setups[choice.setup % setups.size()];
  WriteFile(folder + "/run.xif", Session(folder, setup, ColumnsOf(xml, setup), choice));
  sqlite3* db = nullptr;
  sqlite3_open((folder + "/t.db").c_str(), &db);
  sqlite3_exec(db, (std::string("create table t (A TEXT, V ") + choice.type + ")").c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);

  std::string program = "pentravisor-cli", session = "session=" + folder + "/run.xif",
              log = "logfile=" + folder + "/run.log";
  char* argv[] = {program.data(), session.data(), log.data(), nullptr};
  pentra::RunProgram(3, argv, nullptr);

  const std::string logText = ReadFile(folder + "/run.log");
  const int converted = LoggedCount(logText, "Total Convert Records: ", false);
  const int failed = LoggedCount(logText, " rows can not convert.", true);
  sqlite3_open((folder + "/t.db").c_str(), &db);
  const int tableRows = Exec(db, "select count(*) from t");
  sqlite3_close(db);
  const int badRows = BadRows(folder);
  if (converted != tableRows)
    Fail("the log says " + std::to_string(converted) + " rows converted, the table holds " + std::to_string(tableRows),
         folder);
  if (failed != badRows)
    Fail("the log says " + std::to_string(failed) + " rows failed, the bad-row file holds " + std::to_string(badRows),
         folder);
  std::filesystem::remove_all(folder);
  return 0;
}
