#pragma once
// The database writer's row-by-row executor: binds each row's values as the import plan's
// columns say and writes them with one prepared statement, committing after every commit interval
// of rows written successfully. A row the database refuses (a constraint, a type) raises a
// plain error and the batch goes on; a database that fails (full, I/O, read-only, locked,
// corrupt, ...) raises a TDestinationError: the open batch is rolled back and nothing more
// is written, EndWrite included.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/SqliteStatement.h"
#include "engine/DBWriteExecutor.h"
#include "engine/ImportPlan.h"

namespace pentra {

class TDBHelper;

class TOneByOneExecutor : public TDBWriteExecutor {
public:
  TOneByOneExecutor();
  ~TOneByOneExecutor() override;

  void SetQuery(TSqliteConnection* connection) override;
  void BeginWrite() override;
  void EndWrite() override;
  void PostRecord(int rowIndex) override;
  void SetValue(int rowIndex, int column, std::string_view text) override;
  void Commit() override;

private:
  // BEGIN IMMEDIATE takes the write lock at once, so a locked database waits its busy
  // timeout here, once, not at every row.
  void BeginTransaction();
  // Commits the open batch; acceptedInBatch counts its rows the caller already reported
  // as written (for the message when the commit fails).
  void CommitBatch(int acceptedInBatch);
  // Rolls back what is open, marks the executor failed and raises the destination error:
  // rolledBackRows were in the open batch, lostRows of them reported written already.
  [[noreturn]] void Fail(std::string_view engineMessage, std::string_view action, int rolledBackRows, int lostRows);
  // The database failed on the row being written: the whole open batch is lost.
  [[noreturn]] void FailWritingRow(std::string_view engineMessage);
  bool UsesTransactions() const;
  void Bind(int column, std::string_view text);
  void BindNumber(int column, std::string_view text, TValueBinding binding);
  void BindDate(int column, std::string_view text);
  // Copies a text made for the column (a converted value) into the column's own buffer,
  // which outlives the next step.
  void BindKeptText(int column, std::string_view text);

  std::string dateDump_;  // the date values of the current row, for error messages
  bool failed_ = false;    // the database failed: nothing more is written or committed
  int committedRows_ = 0;  // rows committed since BeginWrite
  int batchRows_ = 0;      // rows written in the open transaction
  std::unique_ptr<TDBHelper> dialect_;
  TSqliteStatement statement_;
  std::string sql_;
  std::vector<int> params_;  // parameter index per column
  std::vector<TValueBinding> bindings_;  // the plan's, per column
  std::vector<std::string> buffers_;
};

}  // namespace pentra
