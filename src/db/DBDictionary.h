#pragma once
// Reads the catalogue of a connection: tables, views, columns, keys and indexes. The
// catalogue reads themselves are the database kind's (TSqliteDBDictionary); the rules that
// turn them into table descriptions and type texts live here.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Object.h"
#include "db/DBHelper.h"
#include "db/NameValueList.h"
#include "db/TableInfo.h"

namespace pentra {

class TSqliteConnection;

// One column as the catalogue describes it. Numbers are texts, empty when not given.
struct TColumnMeta {
  std::string name;
  std::string dataType;  // the declared type up to its first "("
  std::string dataLength;
  std::string dataPrecision;
  std::string dataScale;
  std::string nullable;  // "1" or "0"
  std::string defaultValue;
};

struct TIndexMeta {
  std::string name;
  bool unique = false;
  std::vector<std::string> columns;  // catalogue order
};

class TDBDictionary : public TObject {
public:
  TDBDictionary() = default;

  // Binds the dictionary to the connection it reads and the dialect of the connection's kind.
  void Bind(TSqliteConnection& connection, std::unique_ptr<TDBHelper> helper);
  TSqliteConnection& Connection() const;
  const TDBHelper& Helper() const { return *helper_; }
  const std::string& CurrentSchema() const { return currentSchema_; }
  void SetCurrentSchema(std::string schema) { currentSchema_ = std::move(schema); }
  // The table selected in the database tree.
  const std::string& CurrentTable() const { return currentTable_; }
  void SetCurrentTable(std::string table) { currentTable_ = std::move(table); }

  virtual void GetIndexes(std::string_view schema, std::string_view table, TTableInfo& info);
  virtual void GetConstraints(std::string_view schema, std::string_view table, TTableInfo& info) {}
  virtual std::string NormalizeName(std::string_view name) const { return std::string(name); }
  virtual std::string GetConnectionCaption() const;
  virtual std::vector<std::string> GetSchemaNames() = 0;
  virtual std::string GetDefaultSchema() = 0;
  virtual std::vector<std::string> GetTableNames(std::string_view schema);
  virtual std::vector<std::string> GetViewNames(std::string_view schema);
  virtual TNameValueList GetDBFieldTypes(std::string_view schema, std::string_view table);
  virtual TTableInfo GetTableInfo(std::string_view schema, std::string_view table);
  // Base: the columns of the single-column unique indexes.
  virtual std::vector<std::string> GetUniqueIndexFields(std::string_view schema, std::string_view table);
  // The column sets two rows of the table can conflict on: each unique index (a primary
  // key the engine keeps as an index among them).
  virtual std::vector<std::vector<std::string>> GetUniqueKeys(std::string_view schema, std::string_view table);
  virtual std::string GetDropTableSql(std::string_view schema, std::string_view table) const;

  // The result column names of the table; an error ends the list where it stands.
  virtual std::vector<std::string> GetFieldNames(std::string_view schema, std::string_view table);
  std::string GetQualifiedName(std::string_view schema, std::string_view table) const;
  std::string GetSelectSql(std::string_view schema, std::string_view table) const;
  std::string GetCountSql(std::string_view schema, std::string_view table) const;
  // False for the file databases (Access, SQLite, DBF), which have no schemas.
  virtual bool HasSchemas() const;

protected:
  // The dialect alone, for a kind whose connection is not a TSqliteConnection.
  void BindDialect(std::unique_ptr<TDBHelper> helper) { helper_ = std::move(helper); }
  enum class TObjectKind { Table, View };
  virtual std::vector<std::string> ReadObjectNames(std::string_view schema, TObjectKind kind) = 0;
  virtual std::vector<TColumnMeta> ReadColumns(std::string_view schema, std::string_view table) = 0;
  virtual std::vector<TIndexMeta> ReadIndexes(std::string_view schema, std::string_view table) = 0;

private:
  TSqliteConnection* connection_ = nullptr;  // not owned
  std::string currentSchema_;
  std::string currentTable_;
  std::unique_ptr<TDBHelper> helper_;
};

}  // namespace pentra
