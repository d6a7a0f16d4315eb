/*
 * Creates QScintilla editors that are all set up alike: UTF-8 text, one 13-point monospace font
 * for the text, the lexer and the margin, a line-number margin, two-space indentation with spaces,
 * and highlighting chosen by language.
 */
#include "ui/sql/CodeEditor.h"

#include <Qsci/qscilexerbash.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerproperties.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexerxml.h>
#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>

namespace pentra {

namespace {

QFont EditorFont() {
  QFont font(QStringLiteral("Courier New"), 13);
  font.setStyleHint(QFont::TypeWriter);
  // Without Courier New the desktop's own fixed font of that size.
  if (!font.exactMatch()) {
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(13);
  }
  return font;
}

// TCodeLanguage::None gives no lexer, and the editor shows plain text. Each lexer is a child of
// the editor and is deleted with it.
QsciLexer* NewLexer(TCodeLanguage language, QObject* parent) {
  switch (language) {
    case TCodeLanguage::Xml: return new QsciLexerXML(parent);
    case TCodeLanguage::JavaScript: return new QsciLexerJavaScript(parent);
    case TCodeLanguage::Sql: return new QsciLexerSQL(parent);
    case TCodeLanguage::Ini: return new QsciLexerProperties(parent);
    case TCodeLanguage::Shell: return new QsciLexerBash(parent);
    case TCodeLanguage::None: break;
  }
  return nullptr;
}

}  // namespace

QsciScintilla* NewCodeEditor(TCodeLanguage language, QWidget* parent) {
  auto* editor = new QsciScintilla(parent);
  const QFont font = EditorFont();
  editor->setUtf8(true);
  editor->setFont(font);
  if (QsciLexer* lexer = NewLexer(language, editor)) {
    // Both the default font and the style font are set, so every style the lexer draws uses the
    // editor font.
    lexer->setDefaultFont(font);
    lexer->setFont(font);
    editor->setLexer(lexer);
  }
  editor->setMarginType(0, QsciScintilla::NumberMargin);
  editor->setMarginsFont(font);
  // Sized to the width of five digits, enough for line numbers up to 99999.
  editor->setMarginWidth(0, QStringLiteral("00000"));
  editor->setBraceMatching(QsciScintilla::SloppyBraceMatch);
  editor->setAutoIndent(true);
  editor->setTabWidth(2);
  editor->setIndentationsUseTabs(false);
  // The horizontal scroll bar only once a line is wider than the window.
  editor->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1);
  editor->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1);
  return editor;
}

}  // namespace pentra
