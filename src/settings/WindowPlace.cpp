/*
 * Fits a window's remembered place onto a screen area and keeps that place as four integers under
 * a per-window key. Load gives the default size, centred, unless a usable size is stored, and
 * keeps a stored position only when both Left and Top exist.
 */
#include "settings/WindowPlace.h"

#include <algorithm>

#include "app/RegistryStore.h"
#include "settings/MruList.h"

namespace pentra {

namespace {

// A remembered size below this is a slip of the mouse, not a choice.
constexpr int kSmallest = 200;

// The start of a span of the given length inside [areaStart, areaStart + areaLength).
int Fit(int start, int length, int areaStart, int areaLength) {
  // Centring puts half the spare room on each side: length 800 in an area of 1920 starting at 0
  // starts at 560.
  if (start == TWindowPlace::kCentred) return areaStart + (areaLength - length) / 2;
  // Clamping to the last start that still fits: start 1500 with length 800 in that area gives
  // 1120.
  return std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

TWindowPlace FitOnScreen(const TWindowPlace& place, const TWindowPlace& screen) {
  TWindowPlace fitted;
  fitted.width = std::min(place.width, screen.width);
  fitted.height = std::min(place.height, screen.height);
  // A single missing coordinate centres the window on both axes.
  const bool centred = place.left == TWindowPlace::kCentred || place.top == TWindowPlace::kCentred;
  fitted.left = Fit(centred ? TWindowPlace::kCentred : place.left, fitted.width, screen.left, screen.width);
  fitted.top = Fit(centred ? TWindowPlace::kCentred : place.top, fitted.height, screen.top, screen.height);
  return fitted;
}

TWindowPlaceMemory::TWindowPlaceMemory(TRegistryStore& store, const std::string& name)
    : store_(store), key_(std::string(TMruList::kProgramKey) + "Windows\\" + name) {}

TWindowPlace TWindowPlaceMemory::Load(int defaultWidth, int defaultHeight) const {
  TWindowPlace place{TWindowPlace::kCentred, TWindowPlace::kCentred, defaultWidth, defaultHeight};
  const int width = store_.ReadInteger(key_, "Width", 0);
  const int height = store_.ReadInteger(key_, "Height", 0);
  // A missing (0) or too-small width or height discards the whole stored place, position included.
  if (width < kSmallest || height < kSmallest) return place;
  place.width = width;
  place.height = height;
  if (store_.ValueExists(key_, "Left") && store_.ValueExists(key_, "Top")) {
    place.left = store_.ReadInteger(key_, "Left", 0);
    place.top = store_.ReadInteger(key_, "Top", 0);
  }
  return place;
}

void TWindowPlaceMemory::Save(const TWindowPlace& place) {
  store_.WriteInteger(key_, "Left", place.left);
  store_.WriteInteger(key_, "Top", place.top);
  store_.WriteInteger(key_, "Width", place.width);
  store_.WriteInteger(key_, "Height", place.height);
}

}  // namespace pentra
