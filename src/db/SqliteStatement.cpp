/*
 * Wraps one sqlite3_stmt handle that the object owns and finalises when it is destroyed or
 * move-assigned. Bind calls pass their return code to Check, which raises a TSqliteError for any
 * code other than SQLITE_OK. Step moves through the result row by row. The column readers give
 * values of the current row, between a Step that answered true and the next Step or Reset. The
 * connection handle is kept only to read error messages and codes.
 */
#include "db/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

#include "db/SqliteError.h"

namespace pentra {

namespace {

sqlite3_destructor_type Destructor(TBindLifetime lifetime) {
  // With SQLITE_STATIC, SQLite reads the caller's bytes in place. With SQLITE_TRANSIENT, it copies
  // them before the bind call returns.
  return lifetime == TBindLifetime::Static ? SQLITE_STATIC : SQLITE_TRANSIENT;
}

}  // namespace

// sqlite3_finalize does nothing for a null handle, so default-made and moved-from objects are
// destroyed without effect.
TSqliteStatement::~TSqliteStatement() { sqlite3_finalize(statement_); }

TSqliteStatement::TSqliteStatement(TSqliteStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), statement_(std::exchange(other.statement_, nullptr)) {}

TSqliteStatement& TSqliteStatement::operator=(TSqliteStatement&& other) noexcept {
  if (this != &other) {
    // The handle held before the move is finalised first. The self-check keeps a self-move from
    // finalising the very handle it would then keep.
    sqlite3_finalize(statement_);
    db_ = std::exchange(other.db_, nullptr);
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

void TSqliteStatement::Check(int rc) const {
  // The thrown code is the bind call's own return code, not the extended code that Step reports.
  if (rc != SQLITE_OK) throw TSqliteError(rc, sqlite3_errmsg(db_));
}

std::string TSqliteStatement::Sql() const {
  const char* sql = statement_ ? sqlite3_sql(statement_) : nullptr;
  return sql ? sql : "";
}

int TSqliteStatement::ParameterCount() const { return sqlite3_bind_parameter_count(statement_); }

int TSqliteStatement::ParameterIndex(const std::string& name) const {
  return sqlite3_bind_parameter_index(statement_, name.c_str());
}

void TSqliteStatement::BindText(int index, std::string_view text, TBindLifetime lifetime) {
  // SQLite binds a null pointer as NULL: an empty text is bound as one
  const char* bytes = text.data() ? text.data() : "";
  Check(sqlite3_bind_text64(statement_, index, bytes, text.size(), Destructor(lifetime), SQLITE_UTF8));
}

void TSqliteStatement::BindInt64(int index, int64_t value) {
  Check(sqlite3_bind_int64(statement_, index, value));
}

void TSqliteStatement::BindDouble(int index, double value) {
  Check(sqlite3_bind_double(statement_, index, value));
}

void TSqliteStatement::BindBlob(int index, std::string_view bytes, TBindLifetime lifetime) {
  Check(sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), Destructor(lifetime)));
}

void TSqliteStatement::BindNull(int index) { Check(sqlite3_bind_null(statement_, index)); }

void TSqliteStatement::ClearBindings() { sqlite3_clear_bindings(statement_); }

bool TSqliteStatement::Step() {
  // A statement made from blank SQL behaves as if it were already done, so Execute on it does
  // nothing.
  if (!statement_) return false;
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // The statement's own error (sqlite3_step with the v2 interface reports it directly).
  TSqliteError error(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
  sqlite3_reset(statement_);
  throw error;
}

void TSqliteStatement::Execute() {
  // Each row that Step returns is skipped. An error inside Step leaves this loop after Step has
  // reset the statement.
  while (Step()) {
  }
}

void TSqliteStatement::Reset() { sqlite3_reset(statement_); }

int TSqliteStatement::ColumnCount() const { return sqlite3_column_count(statement_); }

std::string TSqliteStatement::ColumnName(int column) const {
  const char* name = sqlite3_column_name(statement_, column);
  return name ? name : "";
}

std::string TSqliteStatement::ColumnDeclaredType(int column) const {
  const char* type = sqlite3_column_decltype(statement_, column);
  return type ? type : "";
}

bool TSqliteStatement::ColumnIsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::string TSqliteStatement::ColumnText(int column) const {
  return std::string(ColumnTextView(column));
}

std::string_view TSqliteStatement::ColumnTextView(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  // A NULL column value gives null text, which is read here as an empty view.
  if (!text) return {};
  // sqlite3_column_bytes is called after sqlite3_column_text, so the length counts the UTF-8 form
  // just produced. The view may contain zero bytes.
  return {text, static_cast<size_t>(sqlite3_column_bytes(statement_, column))};
}

int64_t TSqliteStatement::ColumnInt64(int column) const {
  return sqlite3_column_int64(statement_, column);
}

double TSqliteStatement::ColumnDouble(int column) const {
  return sqlite3_column_double(statement_, column);
}

}  // namespace pentra
