#pragma once
// What the set-table page decides, without the window: the choices of its lists, the
// choosing rules, the checks of the table part with their messages, and what "View" shows
// after a run.
#include <optional>
#include <string>
#include <vector>

namespace pentra {

class TDBDictionary;
class TDestTableOptions;

// The position of the name in the list, ignoring case; -1 when absent.
int IndexOfName(const std::vector<std::string>& names, const std::string& name);

// The schema to select for a name: the name's position when present; else the first entry
// when the name is not empty and the list is not; else none (-1).
int ChooseSchemaIndex(const std::vector<std::string>& schemas, const std::string& name);

// The update-key list of a table: its unique-key fields as the dictionary reports them
// (the primary-key columns for SQLite), then every other field in table order. Empty
// without a table.
std::vector<std::string> UpdateKeyChoices(TDBDictionary& dictionary, const std::string& schema, const std::string& table);

// The control a failed check puts the focus on.
enum class TTablePartControl { Table, LoadType, UpdateKey, SqlFile };

struct TTablePartProblem {
  std::string Message;
  TTablePartControl Focus;
};

// The checks of the table part in order, on the values the page shows: "select table
// name", "select load type", "select update key", "enter SQL file name".
std::optional<TTablePartProblem> CheckTablePart(const TDestTableOptions& shown);

// What "View" shows after a run: the SQL file written, or the rows of the table.
struct TResultView {
  enum class TKind { SqlFile, TableRows };
  TKind Kind;
  std::string Text;  // the file's path, or the statement that selects the table's rows
};
TResultView ResultViewOf(const TDestTableOptions& options, const TDBDictionary& dictionary);

}  // namespace pentra
