/*
 * Shows the Create Table dialog with a proposal built from the helper and the creator, and keeps
 * the table name the dialog held when it closed. All four collaborators must be set before
 * ShowForFields, which raises otherwise.
 */
#include "db/CreateTableCommand.h"

#include "app/Error.h"
#include "db/CreateTableDialog.h"
#include "db/TableCreateHelper.h"
#include "db/TableCreator.h"

namespace pentra {

TNameValueList TCreateTableCommand::ColumnsForFieldNames(const std::vector<std::string>& names,
                                                         const std::string& defaultType) {
  TNameValueList columns;
  for (size_t position = 0; position < names.size(); ++position) {
    // Positions count from 0. Names {"a", "", "a"} become "a", "Field_1" and "a_2"; the counter
    // rises until the name is unused.
    const std::string base = names[position].empty() ? "Field_" + std::to_string(position) : names[position];
    std::string name = base;
    for (int counter = 2; columns.Contains(name); ++counter) name = base + "_" + std::to_string(counter);
    columns.Add(name, defaultType);
  }
  return columns;
}

TNameValueList TCreateTableCommand::ProposedColumns() const {
  // Columns the helper has already mapped take precedence over the raw field names.
  if (!helper_->MappedColumns.Empty()) return helper_->MappedColumns;
  return ColumnsForFieldNames(helper_->FieldNames, creator_->DefaultType());
}

bool TCreateTableCommand::ShowForFields() {
  if (!dictionary_ || !helper_ || !creator_ || !dialog_)
    throw Error("TCreateTableCommand.ShowForFields: the command is not set up.");
  const TCreateTableOutcome outcome = dialog_->ShowModal(
      {*creator_, *dictionary_, creator_->NormalizeTableName(helper_->TableName), ProposedColumns()});
  // The name is kept even when the dialog closed without creating the table.
  tableName_ = outcome.TableName;
  return outcome.Created;
}

}  // namespace pentra
