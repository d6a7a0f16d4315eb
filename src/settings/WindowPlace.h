#pragma once
// Where a window stands and how big it is, kept in the user's settings store so a window
// opens where the user left it: the import wizard (one place for all its pages) and the
// main window.
#include <string>

namespace pentra {

class TRegistryStore;

struct TWindowPlace {
  static constexpr int kCentred = -1;  // no position: the window opens in the screen's centre
  int left = kCentred;
  int top = kCentred;
  int width = 0;
  int height = 0;

  bool operator==(const TWindowPlace&) const = default;
};

// The place to show a window at on a screen's free area: the size at most the area's, a
// position that keeps the whole window on the area (a window once left on a screen that is
// gone comes back), and the centre when the place has no position.
TWindowPlace FitOnScreen(const TWindowPlace& place, const TWindowPlace& screen);

class TWindowPlaceMemory {
public:
  // name: the window's key below the program's "Windows" key, e.g. "Wizard".
  TWindowPlaceMemory(TRegistryStore& store, const std::string& name);

  // The remembered place; without one (or with a size too small to be meant), the default
  // size in the centre.
  TWindowPlace Load(int defaultWidth, int defaultHeight) const;
  void Save(const TWindowPlace& place);

private:
  TRegistryStore& store_;  // not owned
  std::string key_;
};

}  // namespace pentra
