/*
 * Sorts SQLite errors by their primary result code into failures of the database itself and
 * failures of a single statement, and lets any std::exception be asked the same question.
 */
#include "db/SqliteError.h"

#include <sqlite3.h>

namespace pentra {

bool TSqliteError::IsDatabaseFailure() const {
  // The extended code is masked down to its primary code first, so SQLITE_IOERR_FSYNC is handled
  // as SQLITE_IOERR.
  switch (PrimaryCode()) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
      return true;
    default:
      return false;
  }
}

bool IsDatabaseFailure(const std::exception& error) {
  // An exception that is not a TSqliteError makes the cast yield null, so it answers false.
  const auto* sqlite = dynamic_cast<const TSqliteError*>(&error);
  return sqlite && sqlite->IsDatabaseFailure();
}

}  // namespace pentra
