#pragma once
// A read-only view of SQL text: monospaced, with SQL highlighting and line numbers. As the
// text cannot change, Enter and Escape reach the window (its default button, its close) and
// Tab moves on to the next control, so a view in a dialog never traps the keyboard.
#include <Qsci/qsciscintilla.h>

namespace pentra {

class TSqlTextView : public QsciScintilla {
  Q_OBJECT
public:
  explicit TSqlTextView(QWidget* parent = nullptr);
  // Shows the text with its CR LF line ends as plain line breaks.
  void SetSql(const QString& sql);
  QString Sql() const { return text(); }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
};

}  // namespace pentra
