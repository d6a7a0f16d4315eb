#pragma once
// "Select Convert Type": where the one file of a 1 To 1 import comes from, "File" or "Url".
#include <QDialog>

class QRadioButton;

namespace pentra {

class TSelectSourceFileTypeDlg : public QDialog {
  Q_OBJECT
public:
  explicit TSelectSourceFileTypeDlg(QWidget* parent = nullptr);
  // "File" (the default) or "Url".
  QString SourceStoreType() const;

private:
  QRadioButton* rbFile_;
  QRadioButton* rbUrl_;
};

}  // namespace pentra
