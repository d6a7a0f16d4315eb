#pragma once
// The controller frame of the import wizard: a controller copies values between the view of
// one page part and its model, checks the part, and passes change notices on. Load all,
// save all and check all walk the controller and its sub-controllers; their errors become
// "Can not load session" and "Can not save session" after the details are logged.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ClassName.h"
#include "app/Error.h"
#include "app/Object.h"
#include "wizard/DataConvertView.h"

namespace pentra {

class TDataConvertModel;

// The controls of one page part. The window side binds a package to a page by the
// controls' names; a bare part package is the empty package of a part without controls.
class TUIPackage : public TObject {};
class TPartUIPackage : public TUIPackage {};

// "Cast Error: " + expected + " to " + target + ", Real type: " + actual, for a package or
// model of an unexpected class.
std::string CastErrorText(const std::string& expected, const std::string& target, const std::string& actual);

template <typename T, typename S>
T& CastTo(S* object, const std::string& expected) {
  if (auto* wanted = dynamic_cast<T*>(object)) return *wanted;
  throw Error(CastErrorText(expected, ClassNameOf(typeid(T)), object ? ClassNameOf(*object) : "nil"));
}

class TDataConvertController : public TObject {
public:
  using TChangeCallback = std::function<void(TDataConvertController& sender)>;

  ~TDataConvertController() override;

  // View -> model.
  virtual void SaveSessionOptions() {}
  // Model -> view.
  virtual void LoadSessionOptions() {}
  // Creates the view from the package.
  virtual void InitUI() {}
  // A controller with sub-controllers must init them itself.
  virtual void InitUIForSubControllers();
  // The controller's own check.
  virtual bool Validate() { return true; }
  virtual void SetModel(TDataConvertModel* model) { model_ = model; }

  // Stores the package, creates the view, hooks its change notice to the own change, and
  // inits the sub-controllers.
  void Init(TUIPackage& package);
  // A change of the view or of a sub-controller: the view goes into the model; then, with
  // a change callback, the model's after-load step and the callback.
  void OwnChange();
  // Own load, then each sub-controller's, in list order; the view's events are off meanwhile.
  void LoadAll();
  // Each sub-controller's save first, then the own one.
  void SaveAll();
  // The view's check, the own check, then the sub-controllers' in order; false at the first failure.
  bool CheckAll();
  // Save all, then the change callback.
  void Commit();

  void SetChangeCallback(TChangeCallback callback) { changeCallback_ = std::move(callback); }
  // Not owned; its changes reach this controller's own change.
  void AddSubController(TDataConvertController* controller);
  const std::vector<TDataConvertController*>& SubControllers() const { return subControllers_; }

  TDataConvertModel* Model() const { return model_; }
  TDataConvertView* View() const { return view_.get(); }
  TUIPackage* Package() const { return package_; }

protected:
  void SetView(std::unique_ptr<TDataConvertView> view) { view_ = std::move(view); }
  // The package as the class the controller works with.
  template <typename P>
  P& PackageAs() {
    return CastTo<P>(package_, "UIPackage");
  }
  template <typename M>
  M& ModelAs() {
    return CastTo<M>(model_, "DataConvertModel");
  }

private:
  TUIPackage* package_ = nullptr;  // not owned
  TDataConvertModel* model_ = nullptr;
  std::unique_ptr<TDataConvertView> view_;
  std::vector<TDataConvertController*> subControllers_;
  TChangeCallback changeCallback_;
};

}  // namespace pentra
