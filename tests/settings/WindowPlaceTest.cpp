// A window's remembered place: read back as saved, a size too small to be meant ignored, and
// the place fitted onto the screen it opens on.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "app/RegistryStore.h"
#include "settings/WindowPlace.h"

namespace pentra {
namespace {

constexpr int kCentred = TWindowPlace::kCentred;

TEST(WindowPlaceTest, ThePlaceIsFittedOntoTheScreen) {
  const TWindowPlace screen{0, 30, 1280, 994};  // below a top panel
  struct Case {
    const char* what;
    TWindowPlace place, fitted;
  };
  const Case cases[] = {
      {"inside stays", {100, 80, 800, 600}, {100, 80, 800, 600}},
      {"no position is centred", {kCentred, kCentred, 800, 600}, {240, 227, 800, 600}},
      {"off to the right comes back", {1200, 80, 800, 600}, {480, 80, 800, 600}},
      {"on a screen that is gone comes back", {-3000, -500, 800, 600}, {0, 30, 800, 600}},
      {"above the panel goes below it", {100, 0, 800, 600}, {100, 30, 800, 600}},
      {"larger than the screen shrinks", {50, 50, 2000, 1500}, {0, 30, 1280, 994}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitOnScreen(c.place, screen), c.fitted) << c.what;
}

TEST(WindowPlaceTest, AWindowsPlaceIsReadBackAsSavedUnderItsOwnName) {
  testing::TempDir dir;
  TIniRegistryStore store(dir.Path("registry.ini"));
  TWindowPlaceMemory wizard(store, "Wizard");
  EXPECT_EQ(wizard.Load(860, 640), (TWindowPlace{kCentred, kCentred, 860, 640}));

  wizard.Save({12, 34, 900, 700});
  EXPECT_EQ(TWindowPlaceMemory(store, "Wizard").Load(860, 640), (TWindowPlace{12, 34, 900, 700}));
  EXPECT_EQ(TWindowPlaceMemory(store, "MainWindow").Load(1000, 700), (TWindowPlace{kCentred, kCentred, 1000, 700}));

  wizard.Save({12, 34, 150, 700});  // a slip of the mouse
  EXPECT_EQ(wizard.Load(860, 640), (TWindowPlace{kCentred, kCentred, 860, 640}));
}

}  // namespace
}  // namespace pentra
