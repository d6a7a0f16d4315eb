/*
 * Answers catalogue questions for a PostgreSQL database by querying a bound, not owned,
 * TPostgresConnection and turning each result row into names, TColumnMeta, TIndexMeta or key
 * entries of a TTableInfo. Every query reaches the connection through Server(), which raises until
 * BindServer has run; BindServer also installs the PostgreSQL dialect helper. Schema and table go
 * to the server as $1 and $2, and NULL fields are read as empty texts.
 */
#include "db/PostgresDBDictionary.h"

#include <utility>

#include "app/Error.h"
#include "app/Log.h"
#include "db/PostgresConnection.h"
#include "db/PostgresDBHelper.h"

namespace pentra {

namespace {

// The catalogue's short type names and the names tables are declared with.
constexpr std::pair<std::string_view, std::string_view> kTypeNames[] = {
    {"int2", "smallint"}, {"int4", "integer"},          {"int8", "bigint"}, {"float4", "real"},
    {"float8", "double precision"}, {"bool", "boolean"}, {"bpchar", "char"},
};

// Maps catalogue names to declared ones: "int4" gives "integer" and "bpchar" gives "char"; any
// other name, such as "varchar" or "numeric", comes back unchanged.
std::string DeclaredTypeName(std::string_view udtName) {
  for (const auto& [catalogue, declared] : kTypeNames)
    if (udtName == catalogue) return std::string(declared);
  return std::string(udtName);
}

std::string Text(const TPostgresResult& result, int row, int column) {
  return result.IsNull(row, column) ? std::string() : std::string(result.Value(row, column));
}

}  // namespace

TPostgresDBDictionary::TPostgresDBDictionary(TPostgresConnection& server) { BindServer(server); }

void TPostgresDBDictionary::BindServer(TPostgresConnection& server) {
  server_ = &server;
  BindDialect(std::make_unique<TPostgresDBHelper>());
}

TPostgresConnection& TPostgresDBDictionary::Server() const {
  if (!server_) throw Error("The dictionary is not bound to a server connection.");
  return *server_;
}

std::string TPostgresDBDictionary::GetConnectionCaption() const { return "PostgreSQL " + Server().Place(); }

std::vector<std::string> TPostgresDBDictionary::GetSchemaNames() {
  // The pattern ^pg_ drops pg_catalog, pg_toast and the pg_temp_ and pg_toast_temp_ schemas.
  const TPostgresResult result = Server().Exec(
      "select nspname from pg_catalog.pg_namespace where nspname !~ '^pg_' and nspname <> 'information_schema' "
      "order by nspname");
  std::vector<std::string> names;
  for (int row = 0; row < result.Rows(); ++row) names.push_back(Text(result, row, 0));
  return names;
}

std::string TPostgresDBDictionary::GetDefaultSchema() {
  // current_schema() is NULL when no schema of the search path exists, which comes back as an
  // empty name.
  return Text(Server().Exec("select current_schema()"), 0, 0);
}

std::vector<std::string> TPostgresDBDictionary::GetFieldNames(std::string_view schema, std::string_view table) {
  std::vector<std::string> names;
  for (TColumnMeta& column : ReadColumns(schema, table)) names.push_back(std::move(column.name));
  return names;
}

std::vector<std::string> TPostgresDBDictionary::ReadObjectNames(std::string_view schema, TObjectKind kind) {
  // relkind r and p are ordinary and partitioned tables, and v and m are views and materialized
  // views; the array literal is bound as text and cast to "char"[].
  const char* kinds = kind == TObjectKind::Table ? "{r,p}" : "{v,m}";
  const TPostgresResult result = Server().ExecParams(
      "select c.relname from pg_catalog.pg_class c join pg_catalog.pg_namespace n on n.oid = c.relnamespace "
      "where n.nspname = $1 and c.relkind = any($2::\"char\"[]) order by c.relname",
      {std::string(schema), std::string(kinds)});
  std::vector<std::string> names;
  for (int row = 0; row < result.Rows(); ++row) names.push_back(Text(result, row, 0));
  return names;
}

std::vector<TColumnMeta> TPostgresDBDictionary::ReadColumns(std::string_view schema, std::string_view table) {
  const TPostgresResult result = Server().ExecParams(
      "select column_name, udt_name, character_maximum_length, numeric_precision, numeric_scale, "
      "case when is_nullable = 'YES' then '1' else '0' end, column_default "
      "from information_schema.columns where table_schema = $1 and table_name = $2 order by ordinal_position",
      {std::string(schema), std::string(table)});
  std::vector<TColumnMeta> columns;
  for (int row = 0; row < result.Rows(); ++row) {
    TColumnMeta column;
    column.name = Text(result, row, 0);
    column.dataType = DeclaredTypeName(Text(result, row, 1));
    // character_maximum_length is NULL for types without one, which gives an empty length.
    column.dataLength = Text(result, row, 2);
    // information_schema also fills a precision for integer and floating types (32 for integer),
    // so precision and scale are kept for numeric only.
    if (column.dataType == "numeric") {
      column.dataPrecision = Text(result, row, 3);
      column.dataScale = Text(result, row, 4);
    }
    column.nullable = Text(result, row, 5);
    column.defaultValue = Text(result, row, 6);
    columns.push_back(std::move(column));
  }
  return columns;
}

std::vector<TIndexMeta> TPostgresDBDictionary::ReadIndexes(std::string_view schema, std::string_view table) {
  // One row per index column in key order; columns of expressions have no name and are left out.
  const TPostgresResult result = Server().ExecParams(
      "select i.relname, x.indisunique, a.attname "
      "from pg_catalog.pg_index x "
      "join pg_catalog.pg_class t on t.oid = x.indrelid "
      "join pg_catalog.pg_namespace n on n.oid = t.relnamespace "
      "join pg_catalog.pg_class i on i.oid = x.indexrelid "
      "cross join lateral unnest(x.indkey) with ordinality k(attnum, position) "
      "join pg_catalog.pg_attribute a on a.attrelid = t.oid and a.attnum = k.attnum "
      "where n.nspname = $1 and t.relname = $2 order by i.relname, k.position",
      {std::string(schema), std::string(table)});
  std::vector<TIndexMeta> indexes;
  for (int row = 0; row < result.Rows(); ++row) {
    const std::string name = Text(result, row, 0);
    // Rows arrive sorted by index name, so a new entry starts whenever the name changes: ix_ab on
    // (a, b) gives rows ix_ab/a and ix_ab/b and one entry with columns a and b. indisunique
    // arrives as "t" or "f".
    if (indexes.empty() || indexes.back().name != name) indexes.push_back({name, Text(result, row, 1) == "t", {}});
    indexes.back().columns.push_back(Text(result, row, 2));
  }
  return indexes;
}

void TPostgresDBDictionary::GetConstraints(std::string_view schema, std::string_view table, TTableInfo& info) {
  TLog::Global().Info("TPostgresDBDictionary.GetConstraints: " + std::string(schema) + "." + std::string(table));
  // Only the primary-key index is read. The position is 1-based text ("1", "2"). A column
  // auto-increments when attidentity is set or it owns a serial sequence; pg_get_serial_sequence
  // gives NULL otherwise, hence coalesce, and quote_ident keeps mixed-case names resolvable.
  const TPostgresResult result = Server().ExecParams(
      "select a.attname, k.position, a.attidentity <> '' or coalesce(pg_get_serial_sequence("
      "quote_ident(n.nspname) || '.' || quote_ident(t.relname), a.attname), '') <> '' "
      "from pg_catalog.pg_index x "
      "join pg_catalog.pg_class t on t.oid = x.indrelid "
      "join pg_catalog.pg_namespace n on n.oid = t.relnamespace "
      "cross join lateral unnest(x.indkey) with ordinality k(attnum, position) "
      "join pg_catalog.pg_attribute a on a.attrelid = t.oid and a.attnum = k.attnum "
      "where x.indisprimary and n.nspname = $1 and t.relname = $2 order by k.position",
      {std::string(schema), std::string(table)});
  for (int row = 0; row < result.Rows(); ++row) {
    const std::string name = Text(result, row, 0);
    info.PrimaryKeys.SetValue(name, Text(result, row, 1));
    // The flag arrives as "t" or "f"; a table without a primary key leaves info unchanged.
    if (Text(result, row, 2) == "t") info.AutoIncrements.SetValue(name, kTrueFlag);
  }
}

}  // namespace pentra
