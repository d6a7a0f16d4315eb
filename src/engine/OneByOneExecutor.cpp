#include "engine/OneByOneExecutor.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "app/Error.h"
#include "app/Log.h"
#include "app/TextUtils.h"
#include "db/SqliteConnection.h"
#include "db/SqliteDBHelper.h"
#include "db/SqliteError.h"
#include "engine/SqlCreator.h"
#include "engine/WriteFailure.h"
#include "rows/DestinationError.h"
#include "values/UnconvertibleValue.h"
#include "values/ValueTests.h"
#include "values/ValueText.h"

namespace pentra {

namespace {

// Rows whose failure still logs their date values.
constexpr int kDumpedFailures = 20;

double ParseDouble(std::string_view number) {
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size())
    throw UnconvertibleValue(number, "a number within the range of a REAL");
  return value;
}

// The whole number the text shows ("42", "-7", "1e5"), or nothing for a number with a
// fraction. Throws UnconvertibleValue for a whole number beyond 64 bits, whose digits
// SQLite would round.
std::optional<int64_t> WholeNumber(std::string_view number) {
  int64_t whole = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), whole);
  if (error == std::errc() && end == number.data() + number.size()) return whole;
  if (error == std::errc::result_out_of_range && end == number.data() + number.size())
    throw UnconvertibleValue(number, "a whole number within 64 bits (-9223372036854775808 to 9223372036854775807)");
  const double value = ParseDouble(number);
  if (value == std::trunc(value) && std::abs(value) < 0x1p63) return static_cast<int64_t>(value);
  return std::nullopt;
}

}  // namespace

TOneByOneExecutor::TOneByOneExecutor() = default;
TOneByOneExecutor::~TOneByOneExecutor() = default;

void TOneByOneExecutor::SetQuery(TSqliteConnection* connection) {
  TDBWriteExecutor::SetQuery(connection);
  dialect_ = std::make_unique<TSqliteDBHelper>();
}

bool TOneByOneExecutor::UsesTransactions() const { return dialect_->UsesTransactions(); }

void TOneByOneExecutor::BeginWrite() {
  dateDump_.clear();
  failed_ = false;
  committedRows_ = 0;
  batchRows_ = 0;
  commitInterval_ = dialect_->GetCommitInterval();
  // A transaction an earlier failed import left open is rolled back, not committed.
  if (UsesTransactions() && Connection().InTransaction()) Connection().ExecSql("ROLLBACK");
  statement_ = TSqliteStatement();
  const TImportPlan& plan = Creator().Plan();
  sql_ = plan.WriteSql();
  try {
    statement_ = Connection().Prepare(sql_);
    params_.clear();
    bindings_.clear();
    for (const TPlanColumn& column : plan.columns) {
      params_.push_back(statement_.ParameterIndex(":" + column.paramName));
      bindings_.push_back(column.binding);
    }
    buffers_.assign(plan.columns.size(), std::string());
  } catch (const std::exception& e) {
    if (IsDatabaseFailure(e)) Fail(e.what(), "preparing to write", 0, 0);
    throw Error(sql_ + "\r\n" + e.what());
  }
  BeginTransaction();
}

void TOneByOneExecutor::BeginTransaction() {
  if (!UsesTransactions()) return;
  try {
    Connection().ExecSql("BEGIN IMMEDIATE");
  } catch (const std::exception& e) {
    const std::string action = committedRows_ == 0
                                   ? std::string("starting to write")
                                   : "starting a transaction after row " + std::to_string(committedRows_) + " of";
    Fail(e.what(), action, 0, 0);
  }
}

void TOneByOneExecutor::CommitBatch(int acceptedInBatch) {
  try {
    Connection().ExecSql("COMMIT");
  } catch (const std::exception& e) {
    const std::string rows = batchRows_ > 0 ? RowRange(committedRows_ + 1, committedRows_ + batchRows_) + " " : "";
    Fail(e.what(), "committing " + rows + "to", batchRows_, acceptedInBatch);
  }
  committedRows_ += batchRows_;
  batchRows_ = 0;
}

void TOneByOneExecutor::Fail(std::string_view engineMessage, std::string_view action, int rolledBackRows,
                             int lostRows) {
  failed_ = true;
  // SQLite rolls back by itself after some failures; whatever is still open goes now.
  if (Connection().InTransaction()) {
    try {
      Connection().ExecSql("ROLLBACK");
    } catch (const std::exception& e) {
      TLog::Global().Debug(std::string("TOneByOneExecutor rollback after a failure: ") + e.what());
    }
  }
  throw TDestinationError(
      DatabaseFailureText(engineMessage, action, Connection().Database(), committedRows_, rolledBackRows), lostRows);
}

void TOneByOneExecutor::FailWritingRow(std::string_view engineMessage) {
  Fail(engineMessage, "writing row " + std::to_string(committedRows_ + batchRows_ + 1) + " of", batchRows_, batchRows_);
}

void TOneByOneExecutor::EndWrite() {
  dateDump_.clear();
  if (!failed_ && UsesTransactions() && Connection().InTransaction()) CommitBatch(batchRows_);
  statement_ = TSqliteStatement();
}

void TOneByOneExecutor::Commit() {
  if (failed_ || !UsesTransactions() || batchRows_ == 0) return;
  CommitBatch(batchRows_);
}

void TOneByOneExecutor::PostRecord(int rowIndex) {
  rowIndex_ = rowIndex;
  // The next batch's transaction starts with its first row, so another writer may take the
  // lock between two batches: this row then waits the busy timeout for it, and when that
  // runs out the rows committed are exactly the rows counted.
  if (UsesTransactions() && !Connection().InTransaction()) BeginTransaction();
  try {
    statement_.Execute();
  } catch (const std::exception& e) {
    // A database that failed, or a row whose failure took the open batch with it (SQLite
    // rolls back on some errors, as does an ON CONFLICT ROLLBACK clause), ends the work.
    if (IsDatabaseFailure(e) || (UsesTransactions() && !Connection().InTransaction())) FailWritingRow(e.what());
    if (rowIndex <= kDumpedFailures && !dateDump_.empty())
      TLog::Global().Error("In TUniDBWriter.Write, All Date: " + dateDump_);
    dateDump_.clear();
    throw Error(sql_ + "\r\n" + e.what());
  }
  statement_.Reset();
  // the row's values bound in place are the reader's until it moves on
  statement_.ClearBindings();
  dateDump_.clear();
  ++batchRows_;
  if (UsesTransactions() && batchRows_ == commitInterval_) CommitBatch(batchRows_ - 1);
}

void TOneByOneExecutor::SetValue(int rowIndex, int column, std::string_view text) {
  if (column >= static_cast<int>(params_.size())) return;  // the writer has no such column
  try {
    Bind(column, text);
  } catch (const UnconvertibleValue& e) {
    if (!Creator().KeepsUnconvertibleValues()) throw e.InColumn(Creator().FieldName(column));
    BindKeptText(column, TrimView(text));
  } catch (const std::exception& e) {
    if (IsDatabaseFailure(e)) FailWritingRow(e.what());
    throw Error("TOneByOneExecutor.SetValue " + Creator().FieldName(column) + "\r\n" + e.what());
  }
}

void TOneByOneExecutor::Bind(int column, std::string_view text) {
  const int param = params_[static_cast<size_t>(column)];
  if (IsNullWord(text) || Creator().IsNullMarker(column, text)) {
    statement_.BindNull(param);
    return;
  }
  switch (const TValueBinding binding = bindings_[static_cast<size_t>(column)]) {
    // the reader's value stays where it is until the row is written
    case TValueBinding::Text: statement_.BindText(param, text, TBindLifetime::Static); break;
    case TValueBinding::Blob:
      buffers_[static_cast<size_t>(column)].assign(text);
      statement_.BindBlob(param, buffers_[static_cast<size_t>(column)], TBindLifetime::Static);
      break;
    case TValueBinding::Integer:
    case TValueBinding::Float:
    case TValueBinding::LargeInteger:
    case TValueBinding::Number: BindNumber(column, text, binding); break;
    case TValueBinding::Boolean:
      if (IsEmptyBooleanText(TrimView(text))) {
        statement_.BindNull(param);
      } else {
        statement_.BindInt64(param, Creator().ConvertBoolean(column, text) ? 1 : 0);
      }
      break;
    case TValueBinding::Date: BindDate(column, text); break;
  }
}

void TOneByOneExecutor::BindNumber(int column, std::string_view text, TValueBinding binding) {
  const int param = params_[static_cast<size_t>(column)];
  if (IsEmptyNumberText(text)) {
    statement_.BindNull(param);
    return;
  }
  const std::string number = Creator().ConvertNumber(column, text);
  if (binding == TValueBinding::Float) {
    statement_.BindDouble(param, ParseDouble(number));
    return;
  }
  if (const std::optional<int64_t> whole = WholeNumber(number)) {
    statement_.BindInt64(param, *whole);
  } else if (binding != TValueBinding::Integer) {
    statement_.BindDouble(param, ParseDouble(number));
  } else {
    throw UnconvertibleValue(TrimView(text), "a whole number");
  }
}

void TOneByOneExecutor::BindDate(int column, std::string_view text) {
  const std::string_view value = TrimView(text);
  dateDump_ += Creator().FieldName(column);
  dateDump_ += "=>\"";
  dateDump_ += value;
  dateDump_ += "\"    ";
  if (IsEmptyDate(value)) {
    statement_.BindNull(params_[static_cast<size_t>(column)]);
  } else {
    BindKeptText(column, Creator().ConvertDate(column, value));
  }
}

void TOneByOneExecutor::BindKeptText(int column, std::string_view text) {
  std::string& buffer = buffers_[static_cast<size_t>(column)];
  buffer.assign(text);
  statement_.BindText(params_[static_cast<size_t>(column)], buffer, TBindLifetime::Static);
}

}  // namespace pentra
