/*
 * Finds the folder page's controls by the object names that TOpenFolderDlg gives them.
 */
#include "ui/source/FolderChoiceUIPackage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "ui/widgets/FolderEdit.h"

namespace pentra {

// Page is kept so that messages can use it as their parent. lblMoveToFolder is the caption beside
// the move-to folder, so it can be enabled and disabled along with that folder.
void TFolderChoiceUIPackage::Bind(QWidget& page) {
  Page = &page;
  edtDataFolder = Find<TFolderEdit>(page, "edtDataFolder");
  cbbFilter = Find<QComboBox>(page, "cbbFilter");
  chkRecursive = Find<QCheckBox>(page, "chkRecursive");
  btnPreview = Find<QPushButton>(page, "btnPreview");
  lblFileCount = Find<QLabel>(page, "lblFileCount");
  lblFirstFile = Find<QLabel>(page, "lblFirstFile");
  chkFileNameAsColumn = Find<QCheckBox>(page, "chkFileNameAsColumn");
  chkWithoutExt = Find<QCheckBox>(page, "chkWithoutExt");
  chkMoveFiles = Find<QCheckBox>(page, "chkMoveFiles");
  edtMoveToFolder = Find<TFolderEdit>(page, "edtMoveToFolder");
  lblMoveToFolder = Find<QLabel>(page, "lblMoveToFolder");
}

}  // namespace pentra
