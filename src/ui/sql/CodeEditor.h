#pragma once
// The text editor of the SQL window and the file window: QScintilla with a monospace font,
// line numbers and the highlighting of a language.
#include "sqlrun/CodeLanguage.h"

class QWidget;
class QsciScintilla;

namespace pentra {

QsciScintilla* NewCodeEditor(TCodeLanguage language, QWidget* parent);

}  // namespace pentra
