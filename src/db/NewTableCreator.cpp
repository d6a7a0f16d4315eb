/*
 * Wires the dialog command to the destination: the constructor builds the kind's table creator and
 * hands the command pointers to the dictionary, the helper, the creator and the dialog.
 * CreateTable then sets the schema, lets ProposeTable fill the helper and shows the dialog.
 */
#include "db/NewTableCreator.h"

#include "db/DBObjectFactory.h"

namespace pentra {

TNewTableCreator::TNewTableCreator(TDBObjectFactory& destination, TCreateTableDialog& dialog)
    : kind_(destination.GetDBType()), creator_(destination.CreateTableCreator()) {
  creator_->SetExecutor(&destination.GetSqlExecutor());
  command_.SetDictionary(&destination.GetDictionary());
  command_.SetHelper(&helper_);
  command_.SetTableCreator(creator_.get());
  command_.SetDialog(&dialog);
}

TNewTableCreator::~TNewTableCreator() = default;

void TNewTableCreator::ProposeTable(TTableCreateHelper& helper) {
  helper.TableName.clear();
  helper.MappedColumns.Clear();
  helper.FieldNames.clear();
}

bool TNewTableCreator::CreateTable() {
  helper_.Schema = schema_;
  // Virtual call, so TDestTableCreator fills the proposal here; the schema is set first, so the
  // proposal and the dialog see this call's schema.
  ProposeTable(helper_);
  return command_.ShowForFields();
}

}  // namespace pentra
