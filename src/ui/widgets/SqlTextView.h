#pragma once
// A read-only view of SQL text: monospaced, with SQL highlighting and line numbers.
#include <Qsci/qsciscintilla.h>

namespace pentra {

class TSqlTextView : public QsciScintilla {
  Q_OBJECT
public:
  explicit TSqlTextView(QWidget* parent = nullptr);
  // Shows the text with its CR LF line ends as plain line breaks.
  void SetSql(const QString& sql);
  QString Sql() const { return text(); }
};

}  // namespace pentra
