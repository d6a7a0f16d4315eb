#pragma once
// The rules of the main window's database tree without the tree control: the names it
// lists, which node is selected, the checks and questions of its commands and the
// statements they run.
#include <string>
#include <vector>

namespace pentra {

class TDBDictionary;
class TUniSqlExecutor;

enum class TDBNodeKind { None, Database, Tables, Views, Table, View };

inline constexpr const char* kTablesNode = "Tables";
inline constexpr const char* kViewsNode = "Views";
inline constexpr const char* kSelectTableMessage = "Please select a table.";
inline constexpr const char* kSelectTableOrViewMessage = "Please select a table or view.";

class TDBObjectTree {
public:
  // The dictionary is not owned; it reads the names and gives the statements.
  explicit TDBObjectTree(TDBDictionary& dictionary) : dictionary_(dictionary) {}

  // Reads the table and view names of the dictionary's current schema; the top node shows
  // the database (for SQLite the file named at logon). Clears the selection.
  void Load(std::string database);
  void Clear();
  bool Loaded() const { return loaded_; }

  const std::string& Database() const { return database_; }
  const std::vector<std::string>& TableNames() const { return tables_; }
  const std::vector<std::string>& ViewNames() const { return views_; }

  // The node the user selected; a table also becomes the dictionary's current table.
  void Select(TDBNodeKind kind, std::string name = "");
  TDBNodeKind SelectedKind() const { return selectedKind_; }
  const std::string& SelectedName() const { return selectedName_; }
  // A node on the third level under "Tables".
  bool TableSelected() const { return selectedKind_ == TDBNodeKind::Table; }

  // "Please select a table." unless a table is selected; else empty.
  std::string CheckTableSelected() const;
  // "Please select a table or view." unless a table or a view is selected; else empty.
  std::string CheckTableOrViewSelected() const;

  // "Drop table " + name + "?"
  std::string DropQuestion() const;
  // Runs the dictionary's drop statement for the selected table and reads the names again.
  void DropSelectedTable(TUniSqlExecutor& executor);
  // "select * from " + the qualified name of the selected table or view.
  std::string ViewDataSql() const;

private:
  TDBDictionary& dictionary_;
  bool loaded_ = false;
  std::string database_;
  std::vector<std::string> tables_;
  std::vector<std::string> views_;
  TDBNodeKind selectedKind_ = TDBNodeKind::None;
  std::string selectedName_;
};

}  // namespace pentra
