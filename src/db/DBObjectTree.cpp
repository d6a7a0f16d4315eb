/*
 * Holds the table and view names of the dictionary's current schema and the node the user
 * selected. Selecting a table also sets the dictionary's current table. Drop and view-data SQL use
 * the selected name with the dictionary's current schema.
 */
#include "db/DBObjectTree.h"

#include "db/DBDictionary.h"
#include "db/UniSqlExecutor.h"

namespace pentra {

// Reads the names of the schema current at call time and clears the selection; the dictionary's
// current table keeps its last value.
void TDBObjectTree::Load(std::string database) {
  const std::string& schema = dictionary_.CurrentSchema();
  tables_ = dictionary_.GetTableNames(schema);
  views_ = dictionary_.GetViewNames(schema);
  database_ = std::move(database);
  loaded_ = true;
  Select(TDBNodeKind::None);
}

void TDBObjectTree::Clear() {
  loaded_ = false;
  database_.clear();
  tables_.clear();
  views_.clear();
  Select(TDBNodeKind::None);
}

// Only tables and views keep a name; any other kind clears it.
void TDBObjectTree::Select(TDBNodeKind kind, std::string name) {
  selectedKind_ = kind;
  selectedName_ = kind == TDBNodeKind::Table || kind == TDBNodeKind::View ? std::move(name) : std::string();
  if (kind == TDBNodeKind::Table) dictionary_.SetCurrentTable(selectedName_);
}

// An empty text means the check passed; otherwise it is the message to show.
std::string TDBObjectTree::CheckTableSelected() const { return TableSelected() ? "" : kSelectTableMessage; }

std::string TDBObjectTree::CheckTableOrViewSelected() const {
  return TableSelected() || selectedKind_ == TDBNodeKind::View ? "" : kSelectTableOrViewMessage;
}

std::string TDBObjectTree::DropQuestion() const { return "Drop table " + selectedName_ + "?"; }

// Reloads the same database so the dropped table leaves the list; the reload also clears the
// selection.
void TDBObjectTree::DropSelectedTable(TUniSqlExecutor& executor) {
  executor.Execute(dictionary_.GetDropTableSql(dictionary_.CurrentSchema(), selectedName_));
  Load(database_);
}

std::string TDBObjectTree::ViewDataSql() const {
  return dictionary_.GetSelectSql(dictionary_.CurrentSchema(), selectedName_);
}

}  // namespace pentra
