#include "ui/widgets/SqlTextView.h"

#include <Qsci/qscilexersql.h>
#include <QFontDatabase>

namespace pentra {

TSqlTextView::TSqlTextView(QWidget* parent) : QsciScintilla(parent) {
  const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  auto* lexer = new QsciLexerSQL(this);
  lexer->setDefaultFont(font);
  lexer->setFont(font);
  setLexer(lexer);
  setFont(font);
  setMarginsFont(font);
  setMarginWidth(0, QStringLiteral("0000"));
  setMarginLineNumbers(0, true);
  setWrapMode(WrapNone);
  setReadOnly(true);
}

void TSqlTextView::SetSql(const QString& sql) {
  setReadOnly(false);
  setText(QString(sql).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  setReadOnly(true);
}

}  // namespace pentra
