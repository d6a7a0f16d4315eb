/*
 * Fills the proposal of TNewTableCreator::CreateTable from the import source; SetSource must be
 * called first, or ProposeTable throws.
 */
#include "db/DestTableCreator.h"

#include "app/Error.h"
#include "db/CreateTableSource.h"

namespace pentra {

void TDestTableCreator::ProposeTable(TTableCreateHelper& helper) {
  if (!source_) throw Error("TDestTableCreator.CreateTable: no source options.");
  helper.TableName = source_->SuggestedTableName();
  helper.FieldNames.clear();
  source_->PrepareCreateTableStruct();
  helper.MapFieldTypes(source_->GetFieldTypeNames(), Kind());
}

}  // namespace pentra
