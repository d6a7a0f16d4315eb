/*
 * Base of the wizard's controllers. Init binds the package, builds the view and routes the view's
 * changes to OwnChange. AddSubController routes each sub-controller's changes to OwnChange as
 * well, so a change anywhere climbs to the top controller's callback. Loading runs the parent
 * before its children, and saving runs the children first. Failures are logged with the class name
 * and rethrown as generic errors.
 */
#include "wizard/DataConvertController.h"

#include <exception>

#include "app/Log.h"
#include "session/DataConvertModel.h"

namespace pentra {

std::string CastErrorText(const std::string& expected, const std::string& target, const std::string& actual) {
  return "Cast Error: " + expected + " to " + target + ", Real type: " + actual;
}

TDataConvertController::~TDataConvertController() = default;

void TDataConvertController::InitUIForSubControllers() {
  // The base class cannot init sub-controllers, so a controller that has some must override this.
  if (!subControllers_.empty()) throw Error("Should inherited InitUIForSubControllers for " + ClassNameOf(*this));
}

void TDataConvertController::Init(TUIPackage& package) {
  package_ = &package;
  InitUI();
  // Only when InitUI created a view; this must therefore follow InitUI.
  if (view_) view_->SetChangeNotice([this](TDataConvertView&) { OwnChange(); });
  InitUIForSubControllers();
}

void TDataConvertController::OwnChange() {
  SaveSessionOptions();
  // The view is saved even without a callback; the model's AfterLoad runs only with one.
  if (!changeCallback_) return;
  if (model_) model_->AfterLoad();
  changeCallback_(*this);
}

void TDataConvertController::AddSubController(TDataConvertController* controller) {
  subControllers_.push_back(controller);
  controller->SetChangeCallback([this](TDataConvertController&) { OwnChange(); });
}

void TDataConvertController::LoadAll() {
  try {
    {
      // Events are off only for the own load. The scope restores them before the sub-controllers
      // load or an exception leaves.
      const TEventsDisabled quiet(view_.get());
      LoadSessionOptions();
    }
    for (TDataConvertController* sub : subControllers_) sub->LoadAll();
  } catch (const std::exception& error) {
    // The detail goes to the log; the caller sees only the generic text.
    TLog::Global().Error("Class: " + ClassNameOf(*this) + ".LoadSessionOptions, " + error.what());
    throw Error("Can not load session");
  }
}

void TDataConvertController::SaveAll() {
  try {
    for (TDataConvertController* sub : subControllers_) sub->SaveAll();
    SaveSessionOptions();
  } catch (const std::exception& error) {
    TLog::Global().Error("Class: " + ClassNameOf(*this) + ".SaveSessionOptions, " + error.what());
    throw Error("Can not save session");
  }
}

bool TDataConvertController::CheckAll() {
  // A controller without a view skips the view check.
  if (view_ && !view_->Check()) return false;
  if (!Validate()) return false;
  for (TDataConvertController* sub : subControllers_) {
    if (!sub->CheckAll()) return false;
  }
  return true;
}

void TDataConvertController::Commit() {
  SaveAll();
  // Unlike OwnChange, this does not run the model's AfterLoad.
  if (changeCallback_) changeCallback_(*this);
}

}  // namespace pentra
