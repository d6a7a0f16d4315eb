/*
 * Runs a table write through an executor object. BeforeWork checks the field names and the
 * connection, lets the subclass skip the run, builds the plan and empties the table for Replace.
 * It then creates the executor, gives it the SQL creator and the connection, and begins the write.
 * NewRecord, SetValue, Write, Commit and Flush then forward to that executor, and AfterWork ends
 * the write before the subclass's own closing step.
 */
#include "engine/UniDBWriter.h"

#include "app/Error.h"
#include "db/SqliteConnection.h"
#include "db/SqliteError.h"
#include "engine/OneByOneExecutor.h"
#include "engine/WriteFailure.h"
#include "rows/DestinationError.h"

namespace pentra {

TUniDBWriter::TUniDBWriter() = default;
TUniDBWriter::~TUniDBWriter() = default;

void TUniDBWriter::BeforeWork() {
  // Both are reset so that a writer used for another run starts again at row 0.
  rowIndex_ = 0;
  skipWork_ = false;
  if (GetFieldNames().empty()) throw Error("FieldNames is not init.");
  if (!connection_) throw Error("TUniDBWriter: no connection");
  DoBeforeWork();
  // After SkipWork no executor is made, so a following NewRecord throws.
  if (skipWork_) return;
  // "Update" without its key among the fields is refused here, before the table is touched.
  MakePlan();
  if (Plan().writeMode == TWriteMode::Replace) EmptyTable();
  DoAfterEmptyTable();
  executor_ = CreateExecutor();
  executor_->SetSqlCreator(&SqlCreator());
  executor_->SetQuery(connection_);
  executor_->BeginWrite();
}

void TUniDBWriter::EmptyTable() {
  // SQLite has no TRUNCATE: the DELETE empties the table.
  const std::string& deleteSql = Plan().sql.clear;
  try {
    connection_->ExecSql(deleteSql);
  } catch (const std::exception& e) {
    const std::string action = "emptying " + Plan().qualifiedTable + " in";
    if (IsDatabaseFailure(e))
      throw TDestinationError(DatabaseFailureText(e.what(), action, connection_->Database(), 0, 0), 0);
    throw Error(deleteSql + "\r\n" + e.what());
  }
}

std::unique_ptr<TDBWriteExecutor> TUniDBWriter::CreateExecutor() const {
  const std::string kind = ChooseExecutorKind();
  if (kind != "one_by_one") throw Error("Executor kind is not supported: " + kind);
  return std::make_unique<TOneByOneExecutor>();
}

void TUniDBWriter::AfterWork() {
  if (executor_) {
    // The executor is moved out before EndWrite, so a later AfterWork finds none and does not end
    // the write a second time.
    std::unique_ptr<TDBWriteExecutor> executor = std::move(executor_);
    executor->EndWrite();
  }
  DoAfterWork();
}

void TUniDBWriter::Write() {
  executor_->PostRecord(rowIndex_);
  ++rowIndex_;
}

void TUniDBWriter::Commit() {
  if (executor_) executor_->Commit();
}

bool TUniDBWriter::IsBatchMode() const {
  const std::string kind = ChooseExecutorKind();
  return kind != "one_by_one" && kind != "simple_upsert";
}

std::string TUniDBWriter::GetDescription() const { return "To Table: " + TableDescription(); }

void TUniDBWriter::NewRecord() {
  if (!executor_) throw Error("TUniDBWriter: the writer was not started");
  executor_->NewRecord();
}

}  // namespace pentra
