#pragma once
// The one set-up of every code and file text in the program (the SQL window, the file
// window, the SQL views of the table dialogs, the XML source page's file view): QScintilla
// with a monospace font, line numbers and the highlighting of a language.
#include "sqlrun/CodeLanguage.h"

class QWidget;
class QsciScintilla;

namespace pentra {

// An editor to write in takes a larger type than a view that shows a text inside a dialog.
enum class TCodeTextSize { Editor, View };

QsciScintilla* NewCodeEditor(TCodeLanguage language, QWidget* parent, TCodeTextSize size = TCodeTextSize::Editor);
void SetUpCodeEditor(QsciScintilla& editor, TCodeLanguage language, TCodeTextSize size = TCodeTextSize::Editor);

}  // namespace pentra
