#pragma once
// The highlighting of a file shown in a text view, chosen by its lowercased extension.
#include <string_view>

namespace pentra {

enum class TCodeLanguage { None, Xml, JavaScript, Sql, Ini, Shell };

// ".xml" XML, ".json" JavaScript, ".sql" SQL, ".ini" INI, ".sh" and ".bat" shell, others none.
TCodeLanguage LanguageOfFile(std::string_view path);

}  // namespace pentra
