#pragma once
// The folder page, the first page of an N To 1 import: the data folder, its filter and
// recursion, "Preview" with the number of files and the first one, the file-name column,
// and moving the imported files to another folder. TFolderChoiceController drives it.
#include "ui/wizard/WizardDlg.h"

namespace pentra {

class TOpenFolderDlg : public TWizardDlg {
  Q_OBJECT
public:
  explicit TOpenFolderDlg(QWidget* parent = nullptr);
};

}  // namespace pentra
