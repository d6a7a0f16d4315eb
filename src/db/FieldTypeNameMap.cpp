/*
 * Maps a field type name to a column type of the chosen kind: SelectDatabase picks one of two
 * static maps, and GetColumnType looks up the name lower-cased and without "ft", after any
 * DefaultFieldType override for text.
 */
#include "db/FieldTypeNameMap.h"

#include "app/RttiUtil.h"
#include "app/TextUtils.h"
#include "db/DefaultFieldType.h"

namespace pentra {

namespace {

const std::map<std::string, std::string, std::less<>> kSqliteMap = {
    {"integer", "integer"},   {"largeint", "bigint"},     {"bytes", "string"},     {"boolean", "boolean"},
    {"string", "varchar(255)"}, {"datetime", "datetime"}, {"date", "date"},        {"time", "time"},
    {"float", "double"},      {"blob", "blob"},           {"widestring", "vargraphic(255)"},
    {"memo", "text"},         {"unknown", "varchar(255)"}, {"timestamp", "timestamp"},
};

const std::map<std::string, std::string, std::less<>> kPostgresMap = {
    {"integer", "integer"},     {"smallint", "smallint"},      {"largeint", "bigint"},   {"bytes", "bytea"},
    {"boolean", "boolean"},     {"string", "varchar(255)"},    {"datetime", "timestamp"}, {"date", "date"},
    {"time", "time"},           {"float", "double precision"}, {"bcd", "numeric"},       {"fmtbcd", "numeric"},
    {"blob", "bytea"},          {"widestring", "varchar(255)"}, {"memo", "text"},        {"unknown", "text"},
    {"timestamp", "timestamp"},
};

}  // namespace

void TFieldTypeNameMap::SelectDatabase(std::string_view kind) {
  const std::string prefix = TRttiUtil::ProviderPrefix(kind);
  // Any other prefix leaves no map, and GetColumnType then returns empty.
  map_ = prefix == "Sqlite" ? &kSqliteMap : prefix == "Postgres" ? &kPostgresMap : nullptr;
}

std::string TFieldTypeNameMap::FieldTypeKey(std::string_view fieldTypeName) {
  // Every "ft" is removed, not only the leading one: "ftString" gives "string", "ftFMTBcd" gives
  // "fmtbcd".
  return ReplaceAll(ToLowerAscii(fieldTypeName), "ft", "");
}

std::string TFieldTypeNameMap::GetColumnType(std::string_view fieldTypeName) const {
  if (!map_) return "";
  const std::string key = FieldTypeKey(fieldTypeName);
  // Only ftString is overridden; "widestring" and "memo" keep their map entries.
  if (key == "string")
    if (std::string setting = DefaultFieldTypeSetting(); !setting.empty()) return setting;
  const auto found = map_->find(key);
  // E.g. "ftWord" has no entry in either map, so it gets "varchar(255)" for SQLite and "text" for
  // Postgres.
  return found != map_->end() ? found->second : map_->at("unknown");
}

}  // namespace pentra
