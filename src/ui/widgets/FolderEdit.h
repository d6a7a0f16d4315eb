#pragma once
// A folder name box with a browse button that opens a folder dialog.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace pentra {

class TFolderEdit : public QWidget {
  Q_OBJECT
public:
  explicit TFolderEdit(QWidget* parent = nullptr);

  QString FolderName() const;
  void SetFolderName(const QString& folder);
  QLineEdit* Edit() const { return edit_; }

signals:
  // The user chose a folder with the browse button.
  void FolderChosen();

private:
  void Browse();

  QLineEdit* edit_;
  QToolButton* browse_;
};

}  // namespace pentra
