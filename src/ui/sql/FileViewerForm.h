#pragma once
// The file window: a file's text in an editor that fills the window, highlighted by the
// file's extension, captioned with its path. The text can be changed but is never saved.
#include <QDialog>

class QsciScintilla;

namespace pentra {

class TFileViewerForm : public QDialog {
  Q_OBJECT
public:
  // Loads the file; a file that cannot be read shows why in the editor.
  explicit TFileViewerForm(const QString& path, QWidget* parent = nullptr);

  // Shows the file modally, centred on the parent.
  static void ShowFile(const QString& path, QWidget* parent);

  QsciScintilla* Editor() const { return edtFile_; }

private:
  QsciScintilla* edtFile_;
};

}  // namespace pentra
