/*
 * A label that acts as a link. SetAddress sets its caption and tooltip; a left click inside it, or
 * Return, Enter or Space, calls Open. Open hands the address to the opener and turns the text
 * purple only when the opener reports success.
 */
#include "ui/widgets/HyperLink.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace pentra {

THyperLink::THyperLink(QWidget* parent) : QLabel(parent) {
  QFont linkFont = font();
  linkFont.setUnderline(true);
  linkFont.setPointSize(8);
  setFont(linkFont);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  SetColour(Qt::blue);
}

void THyperLink::SetAddress(const QString& address, const QString& caption) {
  address_ = address;
  setText(caption.isEmpty() ? address : caption);
  setToolTip(address);
}

void THyperLink::Open() {
  if (address_.isEmpty()) return;
  // fromUserInput turns a bare host name into a web URL and a local path into a file URL before
  // the opener sees it.
  if (OpenWithShell(this, opener_, QUrl::fromUserInput(address_))) {
    visited_ = true;
    SetColour(QColor(128, 0, 128));
  }
}

void THyperLink::mouseReleaseEvent(QMouseEvent* event) {
  // The release must fall inside the label, so dragging off before letting go does not open the
  // address.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Open();
  QLabel::mouseReleaseEvent(event);
}

void THyperLink::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
    Open();
  else
    QLabel::keyPressEvent(event);
}

void THyperLink::SetColour(const QColor& colour) {
  QPalette linkPalette = palette();
  linkPalette.setColor(QPalette::WindowText, colour);
  setPalette(linkPalette);
}

}  // namespace pentra
