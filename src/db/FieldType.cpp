/*
 * Converts between TFieldType members and their names, groups members into date/time, numeric,
 * binary and text large-object classes, and derives a member from a column's declared SQL type.
 * Name lookups index kNames by the enum's integer value, so the array must list the names in
 * declaration order. Declared types are first matched exactly against kDeclaredTypes, then by
 * substring affinity rules.
 */
#include "db/FieldType.h"

#include <array>
#include <utility>

#include "app/TextUtils.h"

namespace pentra {

namespace {

// Entry i must be the name of member i, because both lookups use the integer value of the enum as
// the position.
constexpr std::array<std::string_view, kFieldTypeCount> kNames = {
    "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat",
    "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes",
    "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic", "ftFmtMemo", "ftParadoxOle", "ftDBaseOle",
    "ftTypedBinary", "ftCursor", "ftFixedChar", "ftWideString", "ftLargeint", "ftADT",
    "ftArray", "ftReference", "ftDataSet", "ftOraBlob", "ftOraClob", "ftVariant",
    "ftInterface", "ftIDispatch", "ftGuid", "ftTimeStamp", "ftFMTBcd", "ftFixedWideChar",
    "ftWideMemo", "ftOraTimeStamp", "ftOraInterval", "ftLongWord", "ftShortint", "ftByte",
    "ftExtended", "ftConnection", "ftParams", "ftStream", "ftTimeStampOffset", "ftObject",
    "ftSingle"};

using enum TFieldType;

// Declared type names (lower case, without the length part) and their field types.
constexpr std::pair<std::string_view, TFieldType> kDeclaredTypes[] = {
    {"integer", ftInteger},     {"int", ftInteger},         {"mediumint", ftInteger},
    {"smallint", ftSmallint},   {"int2", ftSmallint},       {"tinyint", ftShortint},
    {"bigint", ftLargeint},     {"int8", ftLargeint},       {"unsigned big int", ftLargeint},
    {"numeric", ftBCD},         {"decimal", ftBCD},         {"money", ftCurrency},
    {"real", ftFloat},          {"double", ftFloat},        {"double precision", ftFloat},
    {"float", ftFloat},         {"boolean", ftBoolean},     {"bool", ftBoolean},
    {"bit", ftBoolean},         {"date", ftDate},           {"time", ftTime},
    {"datetime", ftDateTime},   {"smalldatetime", ftDateTime}, {"timestamp", ftTimeStamp},
    {"text", ftMemo},           {"clob", ftMemo},           {"memo", ftMemo},
    {"ntext", ftWideMemo},      {"nclob", ftWideMemo},      {"blob", ftBlob},
    {"image", ftBlob},          {"varbinary", ftVarBytes},  {"binary", ftBytes},
    {"varchar", ftString},      {"char", ftString},         {"character", ftString},
    {"varchar2", ftString},     {"string", ftString},       {"nvarchar", ftWideString},
    {"nchar", ftWideString},    {"nvarchar2", ftWideString}, {"vargraphic", ftWideString},
    {"graphic", ftWideString},  {"guid", ftGuid},           {"bytea", ftBlob},
    {"timestamptz", ftTimeStamp}, {"timetz", ftTime},
};

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// SQLite's column affinity rules, for type names not in the table above.
TFieldType FieldTypeByAffinity(std::string_view lower) {
  // Tests run in order and the first match wins, e.g. "floating point" contains "int" (in "point")
  // and gives ftLargeint, and "character varying" has no "int" and gives ftString through "char".
  if (Contains(lower, "int")) return ftLargeint;
  if (Contains(lower, "char") || Contains(lower, "clob") || Contains(lower, "text")) return ftString;
  if (Contains(lower, "blob")) return ftBlob;
  if (Contains(lower, "real") || Contains(lower, "floa") || Contains(lower, "doub")) return ftFloat;
  // No rule matched, e.g. "uuid": ftString.
  return ftString;
}

}  // namespace

std::string_view FieldTypeName(TFieldType type) {
  const int index = static_cast<int>(type);
  // An int cast to TFieldType outside 0..51 gives "ftUnknown" and no out-of-range read.
  return index >= 0 && index < kFieldTypeCount ? kNames[index] : kNames[0];
}

TFieldType FieldTypeFromName(std::string_view name) {
  // Linear, case-sensitive scan, so "ftstring" gives ftUnknown.
  for (int i = 0; i < kFieldTypeCount; ++i)
    if (kNames[i] == name) return static_cast<TFieldType>(i);
  return ftUnknown;
}

bool IsDateTimeType(TFieldType type) {
  return type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp ||
         type == ftTimeStampOffset;
}

bool IsNumericType(TFieldType type) {
  return type == ftSmallint || type == ftInteger || type == ftWord || type == ftFloat ||
         type == ftCurrency || type == ftBCD || type == ftAutoInc || type == ftLargeint ||
         type == ftShortint;
}

bool IsBlobType(TFieldType type) {
  return type == ftVarBytes || type == ftBlob || type == ftGraphic || type == ftOraBlob;
}

bool IsClobType(TFieldType type) {
  return type == ftMemo || type == ftFmtMemo || type == ftOraClob || type == ftWideMemo;
}

TFieldType FieldTypeOfDeclaredType(std::string_view declaredType) {
  // Cuts at the first "(", then trims and lowers, so " VARCHAR (20) " becomes "varchar"; without
  // "(" find gives npos and substr keeps the whole text.
  const std::string lower = ToLowerAscii(Trim(declaredType.substr(0, declaredType.find('('))));
  // An empty or blank declared type is ftString.
  if (lower.empty()) return ftString;
  // An exact match wins over affinity: "tinyint" gives ftShortint where affinity would give
  // ftLargeint, and "text" gives ftMemo where affinity would give ftString.
  for (const auto& [name, type] : kDeclaredTypes)
    if (lower == name) return type;
  return FieldTypeByAffinity(lower);
}

}  // namespace pentra
