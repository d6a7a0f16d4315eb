#pragma once
// A read-only view of log lines ("time<TAB>[level]<TAB>message") in a fixed font, with the
// time, the level and the message in columns.
#include <QPlainTextEdit>

namespace pentra {

class TLogView : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit TLogView(QWidget* parent = nullptr);
  // Shows the text scrolled to its last line.
  void SetLog(const QString& text);
};

}  // namespace pentra
