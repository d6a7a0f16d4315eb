/*
 * Joins a schema sub-controller and a table sub-controller into the destination of a table import.
 * SetModel hands each its part of TTableDestOptions together with the database factory's
 * dictionary. A schema change is passed on to the table view and then reported as this
 * controller's own change. SourceChanged preselects the source's suggested table, and ShowResult
 * opens the written SQL file or a query through the result viewer.
 */
#include "ui/destination/TableDestController.h"

#include "db/DBObjectFactory.h"
#include "session/SourceSetOptions.h"
#include "session/TableDestOptions.h"
#include "ui/destination/DestPackages.h"
#include "ui/destination/DestSchemaController.h"
#include "ui/destination/DestTableController.h"
#include "wizard/ResultViewer.h"
#include "wizard/TableDestRules.h"

namespace pentra {

TTableDestController::TTableDestController()
    : schema_(std::make_unique<TDestSchemaController>()), table_(std::make_unique<TDestTableController>()) {
  AddSubController(schema_.get());
  AddSubController(table_.get());
  // The table view learns the new schema first, and only then is the change reported outward.
  schema_->SetChangeCallback([this](TDataConvertController&) {
    table_->TableView().NewSchema(schema_->Schema());
    OwnChange();
  });
}

TTableDestController::~TTableDestController() = default;

void TTableDestController::SetModel(TDataConvertModel* model) {
  TDestController::SetModel(model);
  auto& dest = ModelAs<TTableDestOptions>();
  TDBObjectFactory* factory = dest.DBFactory();
  schema_->SetModel(&dest.SchemaOptions());
  // With no factory the schema part gets a null dictionary, and the table part gets a null
  // destination.
  schema_->SetDictionary(factory ? &factory->GetDictionary() : nullptr);
  table_->SetModel(&dest.TableOptions());
  table_->SetDestination(factory);
}

void TTableDestController::SetSourceSet(TSourceSetOptions* sourceSet) {
  // A null source set clears the table part's source options rather than keeping old ones.
  table_->SetSourceOptions(sourceSet ? &sourceSet->SourceOptions() : nullptr);
}

void TTableDestController::InitUIForSubControllers() {
  auto& package = PackageAs<TTableDestUIPackage>();
  schema_->Init(*package.Schema);
  table_->Init(*package.Table);
}

void TTableDestController::SourceChanged(TSourceSetOptions& sourceSet) {
  table_->SelectTable(sourceSet.SourceOptions().SuggestedTableName());
}

void TTableDestController::ShowResult() {
  TResultViewer* viewer = ResultViewer();
  const auto& dest = ModelAs<TTableDestOptions>();
  // Nothing is shown without a viewer or a database factory. CanShowResult checks the viewer only.
  if (!viewer || !dest.DBFactory()) return;
  const TResultView result = ResultViewOf(dest.TableOptions(), dest.DBFactory()->GetDictionary());
  // ResultViewOf decides the kind: an SQL-file run shows the file text, and any other run shows a
  // query.
  if (result.Kind == TResultView::TKind::SqlFile)
    viewer->ShowFile(result.Text);
  else
    viewer->ShowQuery(result.Text);
}

}  // namespace pentra
