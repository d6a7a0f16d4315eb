#pragma once
// The table creator of SQLite: DEFAULT '...' with quotes doubled, PRIMARY KEY AUTOINCREMENT,
// index names carrying the table name.
#include "db/TableCreator.h"

namespace pentra {

class TSqliteTableCreator : public TTableCreator {
public:
  TSqliteTableCreator() { Initialize(); }

  std::string GetDefaultClause() const override;
  std::string GetAutoIncrementClause() const override { return " PRIMARY KEY AUTOINCREMENT"; }
  bool IndexNamesPerTable() const override { return false; }
  bool SupportsAutoIncrement() const override { return true; }

protected:
  std::unique_ptr<TDBHelper> CreateDialect() const override;
  void InitTypeList(std::vector<std::string>& types, std::string& defaultType) const override;
  std::vector<std::string> InitLobTypes() const override { return {"BLOB", "CLOB", "TEXT", "NTEXT"}; }
};

}  // namespace pentra
