/*
 * Builds the source-set and destination-set controllers from page controllers made by the factory
 * and wires them in. Each page controller is registered as a sub-controller, gets the matching
 * part of the set's model in SetModel, and is initialised from the package in
 * InitUIForSubControllers. The N-item source also listens to its folder choice and pushes the
 * choice's first file into its source controller.
 */
#include "wizard/SetControllers.h"

#include "session/DestSetOptions.h"
#include "session/SessionObjectFactory.h"
#include "session/SourceSetOptions.h"
#include "wizard/ConvertUIPackage.h"
#include "wizard/WizardObjectFactory.h"

namespace pentra {

void TSourceSetController::SetSourceController(std::unique_ptr<TSourceController> source) {
  source_ = std::move(source);
  // A null controller, when none is registered for the type, is stored but not registered, so
  // every later forward checks source_ first.
  if (source_) AddSubController(source_.get());
}

TSourceSetOptions& TSourceSetController::SourceSet() { return ModelAs<TSourceSetOptions>(); }

void TSourceSetController::SetSourceFile(const std::string& path) {
  if (source_) source_->SetSourceFile(path);
}

T1ItemSourceSetController::T1ItemSourceSetController(const TWizardObjectFactory& factory, const std::string& itemType) {
  SetSourceController(factory.NewSourceTypeController<TSourceController>(itemType, "SourceController"));
}

void T1ItemSourceSetController::SetModel(TDataConvertModel* model) {
  // The base SetModel runs first, so SourceSet below reaches the model just set.
  TDataConvertController::SetModel(model);
  if (SourceController()) SourceController()->SetModel(&SourceSet().SourceOptions());
}

void T1ItemSourceSetController::InitUIForSubControllers() {
  // The single page takes the set's own package as it is, while the N-item set splits its package
  // in two.
  if (SourceController()) SourceController()->Init(*Package());
}

TNItemSourceSetController::TNItemSourceSetController(const TWizardObjectFactory& factory, const std::string& itemType,
                                                     const std::string& setType)
    : choice_(factory.NewSourceTypeController<TSourceSetChoiceController>(itemType, "SourceSetChoiceController")),
      setType_(setType) {
  if (choice_) {
    AddSubController(choice_.get());
    // The callback captures this; the choice controller is owned by choice_, so it ends together
    // with this object.
    choice_->SetChangeCallback([this](TDataConvertController&) { ChoiceChanged(); });
  }
  // Non-file item types get no source controller, so SetSourceFile and the update in ChoiceChanged
  // do nothing for them.
  if (TConvertSessionObjectFactory::IsFileItemType(itemType)) {
    SetSourceController(factory.NewSourceTypeController<TSourceController>(itemType, "SourceController"));
  }
}

void TNItemSourceSetController::SetModel(TDataConvertModel* model) {
  TDataConvertController::SetModel(model);
  auto& set = CastTo<TNItemSourceSetOptions>(model, "DataConvertModel");
  if (choice_) choice_->SetModel(&set.ChoiceOptions());
  if (SourceController()) SourceController()->SetModel(&set.SourceOptions());
}

void TNItemSourceSetController::InitUIForSubControllers() {
  auto& package = PackageAs<TNItemSourceSetUIPackage>();
  if (choice_) choice_->Init(*package.Choice);
  if (SourceController()) SourceController()->Init(*package.Source);
}

void TNItemSourceSetController::ChoiceChanged() {
  // A folder without files leaves the source as it was: there is nothing to read.
  const std::string first = CastTo<TNItemSourceSetOptions>(Model(), "DataConvertModel").ChoiceOptions().GetFirstFile();
  if (first.empty()) return;
  SetSourceFile(first);
  OwnChange();
}

void TDestSetController::SetDestController(std::unique_ptr<TDestController> dest) {
  dest_ = std::move(dest);
  if (dest_) AddSubController(dest_.get());
}

void TDestSetController::SetSourceSet(TSourceSetOptions* sourceSet) {
  sourceSet_ = sourceSet;
  // The pointer is kept for SourceChanged and also handed to the page; neither of them owns the
  // options.
  if (dest_) dest_->SetSourceSet(sourceSet);
}

void TDestSetController::SourceChanged() {
  // Does nothing until both a page and a source set exist.
  if (dest_ && sourceSet_) dest_->SourceChanged(*sourceSet_);
}

void TDestSetController::ShowResult() {
  if (dest_) dest_->ShowResult();
}

T1ItemDestSetController::T1ItemDestSetController(const TWizardObjectFactory& factory, const std::string& destType) {
  SetDestController(factory.NewDestTypeController<TDestController>(destType, "DestController"));
}

void T1ItemDestSetController::SetModel(TDataConvertModel* model) {
  TDataConvertController::SetModel(model);
  if (DestController()) DestController()->SetModel(&CastTo<TDestSetOptions>(model, "DataConvertModel").DestOptions());
}

void T1ItemDestSetController::InitUIForSubControllers() {
  if (DestController()) DestController()->Init(*Package());
}

}  // namespace pentra
