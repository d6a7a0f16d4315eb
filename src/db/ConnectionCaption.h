#pragma once
// The caption that names a connection: "user@server:port:database", each part only when
// set, without a trailing ":". For SQLite only the database is set: the file path.
#include <string>
#include <string_view>

namespace pentra {

class TSqliteConnection;

std::string BuildConnectionCaption(std::string_view userName, std::string_view server, int port,
                                   std::string_view database);
std::string GetConnectionCaption(const TSqliteConnection& connection);

}  // namespace pentra
