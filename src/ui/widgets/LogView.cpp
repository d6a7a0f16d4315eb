/*
 * A read-only, unwrapped log view in the system fixed font whose two tab stops line up the time,
 * level and message columns. SetLog replaces the whole text and scrolls to the end.
 */
#include "ui/widgets/LogView.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTextOption>

namespace pentra {

TLogView::TLogView(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // "yyyy-mm-dd hh:mm:ss:zzz" takes 23 characters and "[debug]" 7.
  const qreal character = QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));
  QTextOption option = document()->defaultTextOption();
  // Stops are counted in space widths: the level starts at column 25, after 23 time characters and
  // a gap, and the message at 34, after 7 more and a gap.
  option.setTabs({QTextOption::Tab(25 * character, QTextOption::LeftTab), QTextOption::Tab(34 * character, QTextOption::LeftTab)});
  document()->setDefaultTextOption(option);
}

void TLogView::SetLog(const QString& text) {
  setPlainText(text);
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace pentra
