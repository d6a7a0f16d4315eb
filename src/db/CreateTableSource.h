#pragma once
// What table creation needs from the source of an import: the name it proposes for the
// table and the field types guessed from its sample rows. The file source options of the
// session implement it.
#include <string>

#include "db/NameValueList.h"

namespace pentra {

class TCreateTableSource {
public:
  virtual ~TCreateTableSource() = default;

  // The table name the source proposes (from its file name or record path).
  virtual const std::string& SuggestedTableName() const = 0;
  // Selects every column and guesses each column's field type from the sample rows.
  virtual void PrepareCreateTableStruct() = 0;
  // name=field-type member name ("ftString", ...) in column order, as prepared above.
  virtual TNameValueList GetFieldTypeNames() const = 0;
};

}  // namespace pentra
