/*
 * Supplies the SQLite parts of the shared table creator: its dialect helper, the type names
 * offered in the dialog, and the default clause of the column being built.
 */
#include "db/SqliteTableCreator.h"

#include "db/SqliteDBHelper.h"

namespace pentra {

std::string TSqliteTableCreator::GetDefaultClause() const {
  // Every default is written as a string literal, numbers included, so the default 5 becomes
  // DEFAULT '5'.
  return " DEFAULT '" + Dialect().QuoteStringLiteral(ColumnInWork().DefaultValue) + "' ";
}

std::unique_ptr<TDBHelper> TSqliteTableCreator::CreateDialect() const { return std::make_unique<TSqliteDBHelper>(); }

void TSqliteTableCreator::InitTypeList(std::vector<std::string>& types, std::string& defaultType) const {
  types = {"NVARCHAR(255)", "VARCHAR(255)", "NCHAR(255)", "CHAR(255)", "DATE", "DATETIME", "NUMERIC",
           "INTEGER", "BOOLEAN", "REAL", "TEXT", "NTEXT", "BLOB", "CLOB"};
  defaultType = "VARCHAR(255)";  // the type Create Table proposes for text columns
}

}  // namespace pentra
