#pragma once
// The part of a database writer that talks to the database: prepares the row statement,
// binds one parameter per column from the row's texts, runs it, groups rows into
// transactions.
#include <string>
#include <vector>

namespace pentra {

class TSqliteConnection;
class TSqlCreator;

class TDBWriteExecutor {
public:
  virtual ~TDBWriteExecutor() = default;

  // Not owned; prepared with the run's plan, which the executor reads through it.
  void SetSqlCreator(TSqlCreator* creator) { creator_ = creator; }
  // The connection all statements run on (not owned).
  virtual void SetQuery(TSqliteConnection* connection) { connection_ = connection; }

  virtual void FlushBatch() {}
  virtual void BeginWrite() = 0;
  virtual void EndWrite() = 0;
  // Runs the statement for the row just bound; rowIndex counts the rows written
  // successfully since BeginWrite.
  virtual void PostRecord(int rowIndex) = 0;
  // The text stays valid until PostRecord of the row returns (see TDataWriter::SetValue).
  virtual void SetValue(int rowIndex, int column, std::string_view text) = 0;
  virtual void NewRecord() {}
  // Makes the rows written so far permanent without ending the work.
  virtual void Commit() {}

protected:
  TSqliteConnection& Connection() const { return *connection_; }
  TSqlCreator& Creator() const { return *creator_; }

  int rowIndex_ = 0;
  int commitInterval_ = 1000;

private:
  TSqliteConnection* connection_ = nullptr;
  TSqlCreator* creator_ = nullptr;
};

}  // namespace pentra
