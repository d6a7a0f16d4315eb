#pragma once
// The PostgreSQL catalogue: schemas, tables and views from pg_namespace and pg_class,
// columns with their declared types from information_schema, primary keys and indexes from
// pg_index. Schema and table names reach the server as bound parameters, never as SQL text.
#include "db/DBDictionary.h"

namespace pentra {

class TPostgresConnection;

class TPostgresDBDictionary : public TDBDictionary {
public:
  TPostgresDBDictionary() = default;
  // Bound to the server connection with the PostgreSQL dialect.
  explicit TPostgresDBDictionary(TPostgresConnection& server);
  void BindServer(TPostgresConnection& server);

  // The schemas a user can hold tables in: without pg_catalog, pg_toast, the temporary ones
  // and information_schema.
  std::vector<std::string> GetSchemaNames() override;
  // The first schema of the search path (normally "public").
  std::string GetDefaultSchema() override;
  // The primary-key columns with their position in the key; identity and serial columns
  // auto-increment.
  void GetConstraints(std::string_view schema, std::string_view table, TTableInfo& info) override;
  std::string GetConnectionCaption() const override;
  // The table's columns in table order, from the catalogue; none for a missing table.
  std::vector<std::string> GetFieldNames(std::string_view schema, std::string_view table) override;
  bool HasSchemas() const override { return true; }

protected:
  std::vector<std::string> ReadObjectNames(std::string_view schema, TObjectKind kind) override;
  std::vector<TColumnMeta> ReadColumns(std::string_view schema, std::string_view table) override;
  std::vector<TIndexMeta> ReadIndexes(std::string_view schema, std::string_view table) override;

private:
  TPostgresConnection& Server() const;

  TPostgresConnection* server_ = nullptr;  // not owned
};

}  // namespace pentra
