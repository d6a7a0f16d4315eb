/*
 * Read-only SQL viewer on the shared code editor set-up at view size, without wrapping. SetSql
 * lifts the read-only flag only while the text is replaced. keyPressEvent passes Enter, Return and
 * Escape on to the window and turns a plain Tab or Backtab into a focus move.
 */
#include "ui/widgets/SqlTextView.h"

#include <QKeyEvent>

#include "ui/widgets/CodeEditor.h"

namespace pentra {

TSqlTextView::TSqlTextView(QWidget* parent) : QsciScintilla(parent) {
  SetUpCodeEditor(*this, TCodeLanguage::Sql, TCodeTextSize::View);
  setWrapMode(WrapNone);
  setReadOnly(true);
}

void TSqlTextView::SetSql(const QString& sql) {
  setReadOnly(false);
  setText(QString(sql).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  setReadOnly(true);
}

void TSqlTextView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      // Ignoring the event sends it on to the parent, where the dialog's default button or close
      // handles it.
      event->ignore();
      return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // Ctrl+Tab and Alt+Tab still reach QScintilla.
      if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return;
      }
      break;
    default:
      break;
  }
  QsciScintilla::keyPressEvent(event);
}

// The editor keeps the focus on Tab; a view hands it on as any other control does.
bool TSqlTextView::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

}  // namespace pentra
