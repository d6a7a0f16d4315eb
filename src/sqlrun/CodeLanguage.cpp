/*
 * Picks a text view's highlighting from a path's extension.
 */
#include "sqlrun/CodeLanguage.h"

#include <filesystem>

#include "app/TextUtils.h"

namespace pentra {

TCodeLanguage LanguageOfFile(std::string_view path) {
  // extension() keeps the dot and only the last suffix, so "a.SQL" matches ".sql" but "a.sql.bak"
  // gives None.
  const std::string extension = ToLowerAscii(std::filesystem::path(path).extension().string());
  if (extension == ".xml") return TCodeLanguage::Xml;
  if (extension == ".json") return TCodeLanguage::JavaScript;
  if (extension == ".sql") return TCodeLanguage::Sql;
  if (extension == ".ini") return TCodeLanguage::Ini;
  if (extension == ".sh" || extension == ".bat") return TCodeLanguage::Shell;
  return TCodeLanguage::None;
}

}  // namespace pentra
