/*
 * Joins the optional user, server, port and database into one caption; a SQLite connection
 * supplies only its database file path.
 */
#include "db/ConnectionCaption.h"

#include "db/SqliteConnection.h"

namespace pentra {

std::string BuildConnectionCaption(std::string_view userName, std::string_view server, int port,
                                   std::string_view database) {
  std::string caption;
  if (!userName.empty()) caption += std::string(userName) + "@";
  if (!server.empty()) caption += std::string(server) + ":";
  if (port > 0) caption += std::to_string(port) + ":";
  caption += database;
  // Removes a colon left by missing later parts: server "db", port 5432 and no database give
  // "db:5432:", trimmed to "db:5432".
  if (!caption.empty() && caption.back() == ':') caption.pop_back();
  return caption;
}

std::string GetConnectionCaption(const TSqliteConnection& connection) {
  return BuildConnectionCaption("", "", 0, connection.Database());
}

}  // namespace pentra
