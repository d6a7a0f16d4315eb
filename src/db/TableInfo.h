#pragma once
// The description of one table, as read from the catalogue or entered in the create-table
// dialog, and one column while a CREATE TABLE is assembled.
#include <string>
#include <vector>

#include "db/NameValueList.h"

namespace pentra {

// Flags in the lists are written "-1" (true) and "0" (false).
inline constexpr std::string_view kTrueFlag = "-1";
inline constexpr std::string_view kFalseFlag = "0";
inline std::string_view FlagText(bool value) { return value ? kTrueFlag : kFalseFlag; }

// Reads a flag text: "True"/"true"/"-1"/any non-zero number is true; anything else false.
bool FlagValue(std::string_view text);

struct TTableInfo {
  std::string Schema;
  std::string TableName;
  std::vector<std::string> FieldNames;  // table order
  TNameValueList FieldTypes;            // name=type text
  TNameValueList NotNulls;              // name=flag
  TNameValueList PrimaryKeys;           // name=flag, or the position in the key (1, 2, ...)
  TNameValueList AutoIncrements;        // name=flag
  TNameValueList DefaultValues;         // name=default text
  TNameValueList IndexColumns;          // index name=comma-separated column names
  TNameValueList IndexTypes;            // index name="UNIQUE" / "NON_UNIQUE"
};

struct TFieldInfo {
  std::string FieldName;
  std::string FieldType;
  bool NotNull = false;
  bool PrimaryKey = false;
  bool AutoIncrement = false;
  std::string DefaultValue;
};

}  // namespace pentra
