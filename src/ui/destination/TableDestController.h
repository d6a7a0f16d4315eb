#pragma once
// The destination of a table import on the set-table page: the schema part and the table
// part, preselecting the table named like the source, and "View" after a run.
#include <memory>

#include "wizard/PartControllers.h"

namespace pentra {

class TDestSchemaController;
class TDestTableController;

class TTableDestController : public TDestController {
public:
  TTableDestController();
  ~TTableDestController() override;

  // The table destination options; the schema and table parts get their parts of it.
  void SetModel(TDataConvertModel* model) override;
  // The table part creates tables from the set's source.
  void SetSourceSet(TSourceSetOptions* sourceSet) override;
  // The package is a TTableDestUIPackage.
  void InitUIForSubControllers() override;
  // Selects the table named like the source.
  void SourceChanged(TSourceSetOptions& sourceSet) override;
  bool CanShowResult() const override { return ResultViewer() != nullptr; }
  // The SQL file written, or the table's rows in a modal query window.
  void ShowResult() override;

  TDestSchemaController& SchemaController() const { return *schema_; }
  TDestTableController& TableController() const { return *table_; }

private:
  std::unique_ptr<TDestSchemaController> schema_;
  std::unique_ptr<TDestTableController> table_;
};

}  // namespace pentra
