#pragma once
// "Rename Tab Name": the current name of a tab and a box for the new one.
#include <QDialog>

class QLineEdit;

namespace pentra {

class TRenameTabDlg : public QDialog {
  Q_OBJECT
public:
  explicit TRenameTabDlg(const QString& currentName, QWidget* parent = nullptr);
  // The new name trimmed; empty when it was blank.
  QString NewName() const;

private:
  QLineEdit* edtNewName_;
};

}  // namespace pentra
