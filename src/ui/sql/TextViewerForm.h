#pragma once
// The "Text" window: the whole value of one grid cell, a text as it is and a blob as
// hexadecimal digits.
#include <QDialog>

class QPlainTextEdit;

namespace pentra {

class TTextViewerForm : public QDialog {
  Q_OBJECT
public:
  explicit TTextViewerForm(const QString& text, QWidget* parent = nullptr);

  // Shows the text modally.
  static void ShowText(const QString& text, QWidget* parent);

  QPlainTextEdit* Memo() const { return memText_; }

private:
  QPlainTextEdit* memText_;
};

}  // namespace pentra
