// The controller frame: views whose events are quiet while a model is shown, controllers
// that load, save and check with their sub-controllers, and the messages of their errors.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/Log.h"
#include "session/ConvertMiscOptions.h"
#include "wizard/DataConvertController.h"

namespace pentra {
namespace {

// Shared record of load, save and check calls in call order; SetUp clears it so each test starts
// empty.
std::vector<std::string> calls;

// A part with one edit: its change event reports the change.
class TEditController : public TDataConvertController {
public:
  explicit TEditController(std::string name, bool valid = true) : name_(std::move(name)), valid_(valid) {}

  void InitUI() override {
    auto view = std::make_unique<TDataConvertView>();
    // The handler only notifies; what the frame does on a notice happens only while the view's
    // events are enabled.
    view->RegisterEvent("edtValue", "OnChange", [this] { View()->NotifyChange(); });
    SetView(std::move(view));
  }
  // Showing the model types into the edit, as a window's setText would.
  void LoadSessionOptions() override {
    // Throws before recording, so a failing load leaves no entry in calls.
    if (failLoad) throw Error("no such key");
    calls.push_back(name_ + ".load");
    // Firing a change during load lets the tests prove that the frame keeps events quiet while it
    // shows the model.
    View()->Fire("edtValue", "OnChange");
  }
  void SaveSessionOptions() override {
    if (failSave) throw Error("read-only file");
    calls.push_back(name_ + ".save");
  }
  bool Validate() override {
    calls.push_back(name_ + ".check");
    return valid_;
  }
  // Any controller with sub-controllers must override this; the base version throws, as
  // ControllerWithSubControllersMustInitThem shows.
  void InitUIForSubControllers() override {
    for (TDataConvertController* sub : SubControllers()) sub->Init(*Package());
  }

  bool failLoad = false;
  bool failSave = false;

private:
  std::string name_;
  bool valid_;
};

class ControllerFrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    calls.clear();
    // The memory appender collects the logged errors so tests can search their text; TearDown
    // removes it because the global log outlives each fixture.
    TLog::Global().AddAppender(&log);
  }
  void TearDown() override { TLog::Global().RemoveAppender(&log); }

  TMemoryLogAppender log{100000};
  TPartUIPackage package;
};

TEST_F(ControllerFrameTest, DisabledEventsKeepTheirHandlersAndComeBack) {
  TDataConvertView view;
  int fired = 0;
  view.RegisterEvent("cbbConvertRows", "OnChange", [&] { ++fired; });
  view.Fire("cbbConvertRows", "OnChange");
  // Disabling keeps the handler registered, so fired counts only the first and last Fire, giving
  // 2.
  view.DisableEvents();
  EXPECT_FALSE(view.EventsEnabled());
  view.Fire("cbbConvertRows", "OnChange");
  view.Fire("edtOther", "OnChange");  // never registered: nothing
  view.EnableEvents();
  view.Fire("cbbConvertRows", "OnChange");
  EXPECT_EQ(fired, 2);
}

TEST_F(ControllerFrameTest, LoadingShowsTheModelWithoutAnyChangeNotice) {
  TEditController parent("parent"), sub("sub");
  parent.AddSubController(&sub);
  int changes = 0;
  parent.SetChangeCallback([&](TDataConvertController&) { ++changes; });
  parent.Init(package);
  // The parent loads before its sub, and the change fired inside each load reaches no callback.
  parent.LoadAll();
  EXPECT_EQ(calls, (std::vector<std::string>{"parent.load", "sub.load"}));
  EXPECT_EQ(changes, 0);

  // The user's own change goes through: the view into the model, then the callback.
  calls.clear();
  // Once loaded, events are on: a change in the sub saves the sub, then its parent, and calls the
  // parent's callback once.
  sub.View()->Fire("edtValue", "OnChange");
  EXPECT_EQ(calls, (std::vector<std::string>{"sub.save", "parent.save"}));
  EXPECT_EQ(changes, 1);
}

TEST_F(ControllerFrameTest, SaveAllSavesTheSubControllersFirstAndCommitTellsTheCallback) {
  TEditController parent("parent"), first("first"), second("second");
  parent.AddSubController(&first);
  parent.AddSubController(&second);
  parent.Init(package);
  int changes = 0;
  parent.SetChangeCallback([&](TDataConvertController&) { ++changes; });
  // Sub-controllers save in the order they were added, then the parent. SaveAll alone leaves the
  // callback untouched; only Commit calls it.
  parent.SaveAll();
  EXPECT_EQ(calls, (std::vector<std::string>{"first.save", "second.save", "parent.save"}));
  EXPECT_EQ(changes, 0);
  parent.Commit();
  EXPECT_EQ(changes, 1);
}

TEST_F(ControllerFrameTest, CheckAllStopsAtTheFirstFailure) {
  TEditController parent("parent"), failing("failing", false), last("last");
  parent.AddSubController(&failing);
  parent.AddSubController(&last);
  parent.Init(package);
  // The parent checks itself first, then its subs in order; "last" is never checked once "failing"
  // returned false.
  EXPECT_FALSE(parent.CheckAll());
  EXPECT_EQ(calls, (std::vector<std::string>{"parent.check", "failing.check"}));
}

TEST_F(ControllerFrameTest, LoadAndSaveErrorsAreLoggedAndBecomeTheSessionMessages) {
  struct Case {
    bool load;
    const char* message;
    const char* logged;
  };
  for (const Case& c : {Case{true, "Can not load session", "Class: TEditController.LoadSessionOptions, no such key"},
                        Case{false, "Can not save session", "Class: TEditController.SaveSessionOptions, read-only file"}}) {
    log.Clear();
    TEditController controller("part");
    controller.Init(package);
    controller.failLoad = c.load;
    controller.failSave = !c.load;
    try {
      // The controller's own error is logged with its class and method, then replaced by a generic
      // session message.
      c.load ? controller.LoadAll() : controller.SaveAll();
      ADD_FAILURE() << "no error";
    } catch (const Error& error) {
      EXPECT_EQ(error.Message(), c.message);
    }
    EXPECT_NE(log.GetText().find(c.logged), std::string::npos) << log.GetText();
    // The view's events are back after a failed load.
    EXPECT_TRUE(controller.View()->EventsEnabled());
  }
}

TEST_F(ControllerFrameTest, ControllerWithSubControllersMustInitThem) {
  TDataConvertController parent, sub;
  parent.AddSubController(&sub);
  try {
    // The base class has a sub-controller but keeps the base InitUIForSubControllers, so Init
    // throws.
    parent.Init(package);
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.Message(), "Should inherited InitUIForSubControllers for TDataConvertController");
  }
}

TEST_F(ControllerFrameTest, AModelOfAnotherClassIsACastError) {
  TConvertMiscOptions misc;
  TDataConvertModel* model = &misc;
  try {
    // The message names the given name, the requested type and the object's dynamic type.
    CastTo<TUIPackage>(model, "DataConvertModel");
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.Message(), "Cast Error: DataConvertModel to TUIPackage, Real type: TConvertMiscOptions");
  }
}

}  // namespace
}  // namespace pentra
