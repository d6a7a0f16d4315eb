/*
 * Creates the wizard's controllers through the factory, registers those that exist with the form
 * mapper in a fixed order, points each one at its part of the session and then initialises it with
 * its UI package. The form mapper passes load, save and check to its controllers in the order they
 * were registered. The source and destination set controllers report changes through callbacks
 * that land in SourceChanged and DestChanged, which push the change on to the dependent
 * controllers. Every model is set before any Init call runs.
 */
#include "wizard/ViewConfiguration.h"

#include "session/ConvertSession.h"
#include "session/DestSetOptions.h"
#include "session/ItemMapOptions.h"
#include "session/SourceSetOptions.h"
#include "wizard/ConvertUIPackage.h"
#include "wizard/WizardObjectFactory.h"

namespace pentra {

void TConvertSessionFormMapper::LoadAll() {
  for (TDataConvertController* controller : controllers_) controller->LoadAll();
}

void TConvertSessionFormMapper::SaveAll() {
  for (TDataConvertController* controller : controllers_) controller->SaveAll();
}

bool TConvertSessionFormMapper::CheckAll() {
  for (TDataConvertController* controller : controllers_) {
    // A failing check ends the loop, so controllers registered after it are not checked at all.
    if (!controller->CheckAll()) return false;
  }
  return true;
}

TConvertSessionViewConfiguration::TConvertSessionViewConfiguration(const TWizardObjectFactory& factory,
                                                                   TConvertSession& session, TConvertUIPackage& package)
    : factory_(factory), session_(session), package_(package) {}

TConvertSessionViewConfiguration::~TConvertSessionViewConfiguration() = default;

void TConvertSessionViewConfiguration::Build() {
  const TConvertTypeOptions& type = session_.TypeOptions();
  // The rows selection and misc controllers take no type options; every other controller is chosen
  // by the session's type.
  sourceSet_ = factory_.NewSourceSetController(type);
  destSet_ = factory_.NewDestSetController(type);
  itemMap_ = factory_.NewItemMapController(type);
  fieldMap_ = factory_.NewFieldMapController(type);
  preview_ = factory_.NewPreviewController(type);
  rowsSelect_ = factory_.NewRowsSelectController();
  execute_ = factory_.NewExecuteController(type);
  misc_ = factory_.NewMiscController();

  // The order of this list is the order LoadAll, SaveAll and CheckAll follow. The item map is null
  // for kinds that have none, and a null controller is never registered.
  for (TDataConvertController* controller : std::initializer_list<TDataConvertController*>{
           sourceSet_.get(), destSet_.get(), itemMap_.get(), fieldMap_.get(), preview_.get(), rowsSelect_.get(),
           execute_.get(), misc_.get()}) {
    if (controller) formMapper_.Add(controller);
  }

  TSourceOptions& source = session_.SourceSet().SourceOptions();
  TDestOptions& dest = session_.DestSet().DestOptions();
  // These addresses point into session_, so they stay usable only as long as the session object
  // lives.
  sourceSet_->SetModel(&session_.SourceSet());
  destSet_->SetModel(&session_.DestSet());
  // The destination set also gets the source set, because SourceChanged asks it to react to the
  // source.
  destSet_->SetSourceSet(&session_.SourceSet());
  if (itemMap_) itemMap_->SetModel(&session_.ItemMap());
  fieldMap_->SetModels(&source, &dest);
  preview_->SetModels(&source, &dest);
  rowsSelect_->SetModel(&session_.RowsSelectOptions());
  execute_->SetSession(&session_);
  misc_->SetModel(&session_.MiscOptions());

  sourceSet_->Init(*package_.SourceArea);
  // The callbacks capture this. The controllers are owned by this configuration, so they are
  // destroyed with it.
  sourceSet_->SetChangeCallback([this](TDataConvertController&) { SourceChanged(); });
  destSet_->Init(*package_.DestArea);
  destSet_->SetChangeCallback([this](TDataConvertController&) { DestChanged(); });
  if (itemMap_) itemMap_->Init(*package_.ItemMap);
  fieldMap_->Init(*package_.FieldMap);
  // A field map change only refreshes the preview's titles; its rows stay as they are.
  fieldMap_->SetChangeCallback([this](TDataConvertController&) { preview_->RefreshTitles(); });
  preview_->Init(*package_.Preview);
  rowsSelect_->Init(*package_.RowsSelect);
  execute_->Init(*package_.Run);
  misc_->Init(*package_.Misc);
}

// The destination set is told first, before the field map, whose models are both the source and
// destination options. The preview rows are refreshed last.
void TConvertSessionViewConfiguration::SourceChanged() {
  destSet_->SourceChanged();
  if (itemMap_) itemMap_->Refresh();
  fieldMap_->SourceChanged();
  preview_->RefreshRows();
}

// A destination change leaves the destination set and the preview rows untouched.
void TConvertSessionViewConfiguration::DestChanged() {
  if (itemMap_) itemMap_->Refresh();
  fieldMap_->DestChanged();
}

}  // namespace pentra
