#pragma once
// The inputs of the create-table dialog: schema, proposed table name, and the columns
// (name=column type) mapped from the source's field types, or plain field names.
#include <string>
#include <string_view>
#include <vector>

#include "db/FieldTypeNameMap.h"
#include "db/NameValueList.h"

namespace pentra {

class TTableCreateHelper {
public:
  std::string Schema;
  std::string TableName;
  TNameValueList MappedColumns;         // name=column type
  std::vector<std::string> FieldNames;  // for sources without types

  // Fills MappedColumns from a name=field-type-name list for the kind.
  void MapFieldTypes(const TNameValueList& fieldTypes, std::string_view kind);

private:
  TFieldTypeNameMap typeMap_;
};

}  // namespace pentra
