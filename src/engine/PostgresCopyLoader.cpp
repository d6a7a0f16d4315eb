/*
 * Holds encoded rows until a batch is full, then SendBatch opens a transaction and sends the whole
 * batch as one COPY. Only when the server refuses a row's values is that transaction rolled back
 * and the rows resent one at a time, each under a savepoint. Rows that cannot be encoded, or that
 * the server refuses, go to the reject handler. Any other error goes through Fail, which sets
 * failed_, so later AddRow calls throw and Finish sends nothing.
 */
#include "engine/PostgresCopyLoader.h"

#include "app/Error.h"
#include "db/PostgresConnection.h"
#include "db/PostgresDBHelper.h"
#include "engine/WriteFailure.h"
#include "rows/DestinationError.h"

namespace pentra {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Escapes the characters COPY's text format would read as breaks or escapes; e.g. a tab inside
// "a<tab>b" becomes backslash and t, so it is not taken as the column break.
void AppendText(std::string& line, const std::string& text) {
  for (const char c : text) {
    switch (c) {
      case '\\': line += "\\\\"; break;
      case '\t': line += "\\t"; break;
      case '\n': line += "\\n"; break;
      case '\r': line += "\\r"; break;
      default: line += c;
    }
  }
}

// bytea's hex input form "\x...", its backslash escaped for COPY.
void AppendBytes(std::string& line, const std::string& bytes) {
  // The C++ literal holds two backslashes, which COPY reduces to one, so the server gets bytea's
  // \x form. Each byte then gives two digits, high nibble first: 0xAB gives "ab".
  line += "\\\\x";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    line += kHexDigits[byte >> 4];
    line += kHexDigits[byte & 15];
  }
}

// Only a TPostgresError that reports itself a row error counts; any other exception is treated as
// the server failing.
bool IsRowError(const std::exception& error) {
  const auto* server = dynamic_cast<const TPostgresError*>(&error);
  return server && server->IsRowError();
}

}  // namespace

TPostgresCopyLoader::TPostgresCopyLoader(TPostgresConnection& connection, std::string qualifiedTable,
                                         std::vector<TColumn> columns, int rowsPerBatch, TRejectHandler onReject)
    : connection_(connection),
      table_(std::move(qualifiedTable)),
      columns_(std::move(columns)),
      rowsPerBatch_(std::max(1, rowsPerBatch)),
      onReject_(std::move(onReject)) {
  std::vector<std::string> names;
  for (const TColumn& column : columns_) names.push_back(column.name);
  copySql_ = "COPY " + table_ + " (" + TPostgresDBHelper().QuotedNameList(names) + ") FROM STDIN";
}

std::optional<std::string> TPostgresCopyLoader::EncodeRow(const std::vector<TColumn>& columns, const TValues& values,
                                                          std::string& why) {
  if (values.size() != columns.size())
    throw Error("A row of " + std::to_string(values.size()) + " values for " + std::to_string(columns.size()) +
                " columns.");
  std::string line;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) line += '\t';
    const std::optional<std::string>& value = values[i];
    if (!value) {
      line += "\\N";
    } else if (columns[i].bytes) {
      AppendBytes(line, *value);
    } else if (const size_t nul = value->find('\0'); nul != std::string::npos) {
      why = "Column " + columns[i].name + ": a NUL character (at byte " + std::to_string(nul + 1) +
            ") cannot be stored in PostgreSQL text.";
      return std::nullopt;
    } else {
      AppendText(line, *value);
    }
  }
  return line + '\n';
}

void TPostgresCopyLoader::AddRow(const TValues& values) {
  if (failed_) throw Error("The PostgreSQL load of " + table_ + " failed before; nothing more is written.");
  // Counted before encoding, so rejected rows use up a number too and numbers follow the order of
  // AddRow calls.
  const long long rowNumber = ++rowsGiven_;
  std::string why;
  std::optional<std::string> line = EncodeRow(columns_, values, why);
  if (!line) {
    ++rejectedRows_;
    onReject_({rowNumber, values, why});
    return;
  }
  held_.push_back({rowNumber, values, std::move(*line)});
  if (static_cast<int>(held_.size()) >= rowsPerBatch_) SendBatch();
}

void TPostgresCopyLoader::Finish() {
  if (!failed_ && !held_.empty()) SendBatch();
}

void TPostgresCopyLoader::Exec(const char* sql) { connection_.Exec(sql); }

void TPostgresCopyLoader::SendBatch() {
  try {
    Exec("BEGIN");
    if (!CopyWhole()) {
      // The refused COPY leaves the transaction unusable, so it is rolled back and a fresh one
      // begun before the rows are resent.
      Exec("ROLLBACK");
      Exec("BEGIN");
      CopyRowByRow();
    }
    Exec("COMMIT");
  } catch (const std::exception& error) {
    Fail(error);
  }
  // Reached only on success, since Fail always throws; rows refused row by row have an emptied
  // line and are not counted.
  for (const THeldRow& row : held_)
    if (!row.line.empty()) ++committedRows_;
  held_.clear();
}

bool TPostgresCopyLoader::CopyWhole() {
  try {
    connection_.BeginCopy(copySql_);
    for (const THeldRow& row : held_) connection_.PutCopyData(row.line);
    connection_.EndCopy();
    return true;
  } catch (const std::exception& error) {
    if (IsRowError(error)) return false;
    throw;
  }
}

void TPostgresCopyLoader::CopyRowByRow() {
  for (THeldRow& row : held_) {
    // A savepoint per row lets a refused row be undone without losing the rows already copied in
    // this transaction.
    Exec("SAVEPOINT row_copy");
    try {
      connection_.BeginCopy(copySql_);
      connection_.PutCopyData(row.line);
      connection_.EndCopy();
      Exec("RELEASE SAVEPOINT row_copy");
    } catch (const std::exception& error) {
      if (!IsRowError(error)) throw;
      Exec("ROLLBACK TO SAVEPOINT row_copy");
      row.line.clear();  // not committed
      ++rejectedRows_;
      onReject_({row.rowNumber, row.values, error.what()});
    }
  }
}

void TPostgresCopyLoader::Fail(const std::exception& error) {
  failed_ = true;
  try {
    connection_.Exec("ROLLBACK");
  } catch (const std::exception&) {
    // The connection that failed may be gone; the server rolls back what it had open.
  }
  // Every held row counts as lost; committedRows_ holds only the earlier batches.
  const int lostRows = static_cast<int>(held_.size());
  const std::string action =
      "copying " + RowRange(static_cast<int>(held_.front().rowNumber), static_cast<int>(held_.back().rowNumber)) +
      " into " + table_ + " on";
  held_.clear();
  throw TDestinationError(
      DatabaseFailureText(error.what(), action, connection_.Place(), static_cast<int>(committedRows_), lostRows),
      lostRows);
}

}  // namespace pentra
