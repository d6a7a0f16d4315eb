#pragma once
// The SQLite catalogue: sqlite_master for tables and views, PRAGMA table_info, index_list
// and index_info for columns and indexes. Table names reach the PRAGMA statements as
// string literals with every quote doubled.
#include "db/DBDictionary.h"

namespace pentra {

class TSqliteDBDictionary : public TDBDictionary {
public:
  TSqliteDBDictionary() = default;
  // Bound to the connection with the SQLite dialect.
  explicit TSqliteDBDictionary(TSqliteConnection& connection);

  // The primary-key columns with their position in the key; the last key column
  // auto-increments when the table is listed in sqlite_sequence or declares AUTOINCREMENT.
  void GetConstraints(std::string_view schema, std::string_view table, TTableInfo& info) override;
  std::vector<std::string> GetSchemaNames() override { return {}; }
  std::string GetDefaultSchema() override { return ""; }
  // Without SQLite's own sqlite_sequence.
  std::vector<std::string> GetTableNames(std::string_view schema) override;
  // The primary-key columns in table order.
  std::vector<std::string> GetUniqueIndexFields(std::string_view schema, std::string_view table) override;

  // " PRAGMA <name>('<table>')" with the quotes of the table name doubled.
  static std::string PragmaSql(std::string_view pragma, std::string_view table);

protected:
  std::vector<std::string> ReadObjectNames(std::string_view schema, TObjectKind kind) override;
  std::vector<TColumnMeta> ReadColumns(std::string_view schema, std::string_view table) override;
  std::vector<TIndexMeta> ReadIndexes(std::string_view schema, std::string_view table) override;

private:
  struct TKeyColumn {
    std::string name;
    std::string position;
  };
  std::vector<TKeyColumn> ReadPrimaryKey(std::string_view table);
  // Adds the primary key, which SQLite lists among the indexes only when it is not the rowid.
  std::vector<std::vector<std::string>> GetUniqueKeys(std::string_view schema, std::string_view table) override;
  bool IsAutoIncrement(std::string_view table);
};

// Splits a declared type into the catalogue's DATA_TYPE, DATA_LENGTH, DATA_PRECISION and
// DATA_SCALE: NVARCHAR(255) gives NVARCHAR and 255, DECIMAL(10,2) gives DECIMAL, 10 and 2.
void SplitDeclaredType(std::string_view declaredType, TColumnMeta& column);

}  // namespace pentra
