#pragma once
// Table creation from the destination page of the import wizard: the dialog proposes the
// source's suggested table name and one column per source field, typed from its samples.
#include "db/NewTableCreator.h"

namespace pentra {

class TCreateTableSource;

class TDestTableCreator : public TNewTableCreator {
public:
  using TNewTableCreator::TNewTableCreator;

  // Not owned; must be set before CreateTable.
  void SetSource(TCreateTableSource* source) { source_ = source; }

protected:
  // The source's suggested name, and its sample field types mapped to column types.
  void ProposeTable(TTableCreateHelper& helper) override;

private:
  TCreateTableSource* source_ = nullptr;
};

}  // namespace pentra
