/*
 * Converts between a QWidget's geometry and TWindowPlace, fitting a stored place onto the free
 * area of a screen before applying it.
 */
#include "ui/common/WindowPlacing.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace pentra {

TWindowPlace PlaceOf(const QWidget* window) {
  // The position is the frame's corner (pos) while the size is the widget's own width and height.
  return {window->pos().x(), window->pos().y(), window->width(), window->height()};
}

void PutAt(QWidget* window, const TWindowPlace& place) {
  // A centred place has no point to look up; a point that lies on no screen, for example on a
  // removed monitor, also falls back to the primary screen.
  QScreen* screen = place.left == TWindowPlace::kCentred ? nullptr : QGuiApplication::screenAt({place.left, place.top});
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect area = screen->availableGeometry();
  const TWindowPlace fitted = FitOnScreen(place, {area.left(), area.top(), area.width(), area.height()});
  // The size is applied before the move, both from the fitted place.
  window->resize(fitted.width, fitted.height);
  window->move(fitted.left, fitted.top);
}

}  // namespace pentra
