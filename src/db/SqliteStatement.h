#pragma once
// One prepared SQLite statement, finalised with the object. Made by TSqliteConnection.
// Binding from a string_view can leave the bytes where they are (the caller keeps them
// alive until the next Step or Reset) or let SQLite copy them. Every failure raises a
// TSqliteError (db/SqliteError.h).
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace pentra {

enum class TBindLifetime { Static, Transient };

class TSqliteStatement {
public:
  TSqliteStatement() = default;
  TSqliteStatement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
  ~TSqliteStatement();
  TSqliteStatement(TSqliteStatement&& other) noexcept;
  TSqliteStatement& operator=(TSqliteStatement&& other) noexcept;
  TSqliteStatement(const TSqliteStatement&) = delete;
  TSqliteStatement& operator=(const TSqliteStatement&) = delete;

  // False for a text that holds no statement (only blanks or comments).
  bool Valid() const { return statement_ != nullptr; }
  std::string Sql() const;

  // Parameters are numbered from 1. ParameterIndex takes the name with its prefix
  // (":p_id_0") and answers 0 when the statement has no such parameter.
  int ParameterCount() const;
  int ParameterIndex(const std::string& name) const;
  void BindText(int index, std::string_view text, TBindLifetime lifetime = TBindLifetime::Transient);
  void BindInt64(int index, int64_t value);
  void BindDouble(int index, double value);
  void BindBlob(int index, std::string_view bytes, TBindLifetime lifetime = TBindLifetime::Transient);
  void BindNull(int index);
  void ClearBindings();

  // Runs the statement one step: true when a result row is ready, false when done.
  // An error raises a TSqliteError: the engine's message and result code.
  bool Step();
  // Runs the statement to its end, skipping any result rows.
  void Execute();
  void Reset();

  // Result columns, numbered from 0, valid after Step answered true (names and declared
  // types also before).
  int ColumnCount() const;
  std::string ColumnName(int column) const;
  std::string ColumnDeclaredType(int column) const;  // empty for an expression
  bool ColumnIsNull(int column) const;
  std::string ColumnText(int column) const;
  std::string_view ColumnTextView(int column) const;  // valid until the next Step/Reset
  int64_t ColumnInt64(int column) const;
  double ColumnDouble(int column) const;

  // The SQLite statement itself, for reading rows in bulk.
  sqlite3_stmt* Handle() const { return statement_; }

private:
  void Check(int rc) const;

  sqlite3* db_ = nullptr;            // not owned
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace pentra
