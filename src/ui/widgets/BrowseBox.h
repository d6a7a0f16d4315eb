#pragma once
// The layout the file and folder boxes share: the name box, then a small "..." button.
class QLineEdit;
class QToolButton;
class QWidget;

namespace pentra {

// Lays out edit and a new browse button in box, which passes its focus to edit; returns the
// button.
QToolButton* LayOutBrowseBox(QWidget& box, QLineEdit& edit);

}  // namespace pentra
