#include "ui/widgets/SqlTextView.h"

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

}  // namespace pentra
