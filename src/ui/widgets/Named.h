#pragma once
// Small helpers of the windows that build their controls in code: the object name a control
// is found by (in tests and by its window's package) and a caption label with its buddy.
#include <QLabel>
#include <QString>

namespace pentra {

template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

inline QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace pentra
