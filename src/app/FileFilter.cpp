/*
 * Turns a pipe-separated list of description and pattern pairs into one file-dialog entry per
 * pair.
 */
#include "app/FileFilter.h"

#include "app/TextUtils.h"

namespace pentra {

std::vector<std::string> DialogFileFilters(std::string_view filter) {
  std::vector<std::string> entries;
  const std::vector<std::string> parts = Split(filter, '|');
  // Pairs are taken two at a time; a trailing description without patterns is dropped.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string description = Trim(parts[i]);
    // "SQLite DB Files (*.db,*.db3)" loses its own parenthesised list, and its patterns come from
    // the next part instead.
    if (const size_t open = description.rfind('('); open != std::string::npos && description.back() == ')')
      description = TrimRight(description.substr(0, open));
    entries.push_back(description + " (" + Join(Split(parts[i + 1], ';'), " ") + ")");
  }
  return entries;
}

}  // namespace pentra
