#pragma once
// An error a PostgreSQL server or its client library reported, with the server's SQLSTATE
// kept beside the message, so a caller can tell a row the server refused for its values from
// a server that failed.
#include <string>

#include "app/Error.h"

namespace pentra {

class TPostgresError : public Error {
public:
  // sqlState: the five characters of the server's code; empty when the client library
  // failed on its own (the connection was lost, the server could not be reached).
  TPostgresError(std::string sqlState, const std::string& message) : Error(message), sqlState_(std::move(sqlState)) {}

  const std::string& SqlState() const { return sqlState_; }
  // The row's values were refused (a data exception: out of range, bad text for the type;
  // an integrity constraint: unique, not null, check, foreign key). Any other code means
  // the server, the session or the statement failed and no later row would fare better:
  // a lost connection, a terminated backend, a statement or lock timeout, a read-only
  // transaction, missing rights, a table that is not there.
  bool IsRowError() const;

private:
  std::string sqlState_;
};

}  // namespace pentra
