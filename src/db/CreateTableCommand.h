#pragma once
// Shows the "Create Table" dialog for the proposal held by a table-create helper: the
// normalised table name and the mapped columns, or the plain field names with the default
// type.
#include <string>
#include <vector>

#include "db/NameValueList.h"

namespace pentra {

class TCreateTableDialog;
class TDBDictionary;
class TTableCreateHelper;
class TTableCreator;

class TCreateTableCommand {
public:
  // None of these is owned.
  void SetDictionary(TDBDictionary* dictionary) { dictionary_ = dictionary; }
  void SetHelper(TTableCreateHelper* helper) { helper_ = helper; }
  void SetTableCreator(TTableCreator* creator) { creator_ = creator; }
  void SetDialog(TCreateTableDialog* dialog) { dialog_ = dialog; }

  // Shows the dialog modally; true when it created the table.
  bool ShowForFields();
  // The table name the dialog showed when it closed.
  const std::string& GetTableName() const { return tableName_; }

  // Columns for field names without types: each with the default type; an empty name
  // becomes "Field_" + its position (from 0), a repeated one gets "_2", "_3", ...
  static TNameValueList ColumnsForFieldNames(const std::vector<std::string>& names, const std::string& defaultType);

private:
  TNameValueList ProposedColumns() const;

  TDBDictionary* dictionary_ = nullptr;
  TTableCreateHelper* helper_ = nullptr;
  TTableCreator* creator_ = nullptr;
  TCreateTableDialog* dialog_ = nullptr;
  std::string tableName_;
};

}  // namespace pentra
