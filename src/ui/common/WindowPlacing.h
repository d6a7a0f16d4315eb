#pragma once
// A window's place as the settings keep it: read from the window, and set on it fitted onto
// the screen it is to open on.
#include "settings/WindowPlace.h"

class QWidget;

namespace pentra {

// The window's outer position (its frame) and its size.
TWindowPlace PlaceOf(const QWidget* window);
// Resizes and moves the window to the place, fitted onto the free area of the screen the
// place lies on (the primary screen when none).
void PutAt(QWidget* window, const TWindowPlace& place);

}  // namespace pentra
