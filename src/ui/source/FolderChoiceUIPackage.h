#pragma once
// The controls of the folder page, found on the page by their names.
#include "ui/wizard/PartPackages.h"

class QCheckBox;

namespace pentra {

class TFolderEdit;

class TFolderChoiceUIPackage : public TBoundUIPackage {
public:
  void Bind(QWidget& page) override;

  QWidget* Page = nullptr;
  TFolderEdit* edtDataFolder = nullptr;
  QComboBox* cbbFilter = nullptr;
  QCheckBox* chkRecursive = nullptr;
  QPushButton* btnPreview = nullptr;
  QLabel* lblFileCount = nullptr;
  QLabel* lblFirstFile = nullptr;
  QCheckBox* chkFileNameAsColumn = nullptr;
  QCheckBox* chkWithoutExt = nullptr;
  QCheckBox* chkMoveFiles = nullptr;
  TFolderEdit* edtMoveToFolder = nullptr;
  QLabel* lblMoveToFolder = nullptr;
};

}  // namespace pentra
