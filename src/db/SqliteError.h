#pragma once
// An error the SQLite engine reported, with its result code kept beside the message, so a
// caller can tell a statement that failed on its own values from a database that failed.
#include <exception>
#include <string>

#include "app/Error.h"

namespace pentra {

class TSqliteError : public Error {
public:
  TSqliteError(int resultCode, const std::string& message) : Error(message), resultCode_(resultCode) {}

  // The extended result code (SQLITE_IOERR_FSYNC, SQLITE_CONSTRAINT_UNIQUE, ...).
  int ResultCode() const { return resultCode_; }
  // The primary result code (SQLITE_IOERR, SQLITE_CONSTRAINT, ...).
  int PrimaryCode() const { return resultCode_ & 0xFF; }
  // The database itself failed: full, an I/O error, read-only, busy or locked, corrupt, not
  // a database, out of memory, interrupted, cannot open a file it needs. Any other code
  // (a constraint, a datatype mismatch, a value too big, an error in the SQL) belongs to
  // the statement and the values it was given.
  bool IsDatabaseFailure() const;

private:
  int resultCode_;
};

// True when the error is a TSqliteError of a database that failed.
bool IsDatabaseFailure(const std::exception& error);

}  // namespace pentra
