#pragma once
// A file name box with a browse button that opens a file dialog on the box's filter.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace pentra {

class TFileEdit : public QWidget {
  Q_OBJECT
public:
  explicit TFileEdit(QWidget* parent = nullptr);

  // A filter as "description|patterns|..." (app/FileFilter.h) and the default extension.
  void SetFilter(const QString& filter, const QString& defaultExtension);
  // The browse button asks for a file to write (which may not exist yet) instead of one to
  // open.
  void SetSaveMode(bool save) { saveMode_ = save; }
  QString FileName() const;
  void SetFileName(const QString& fileName);
  QLineEdit* Edit() const { return edit_; }

signals:
  // A file was picked with the browse button.
  void FileChosen(const QString& fileName);

private:
  void Browse();

  QLineEdit* edit_;
  QToolButton* browse_;
  QString filter_;
  QString defaultExtension_;
  bool saveMode_ = false;
};

// The dialog filters of a "description|patterns" filter, ready for QFileDialog.
QString QtFileFilter(const QString& filter);

}  // namespace pentra
