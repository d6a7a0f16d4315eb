#pragma once
// The controls of the XML source page, found on the page by their names.
#include "ui/wizard/PartPackages.h"

class QsciScintilla;
class QTreeWidget;

namespace pentra {

class TFileEdit;

class TXmlSourceUIPackage : public TBoundUIPackage {
public:
  void Bind(QWidget& page) override;

  QWidget* Page = nullptr;
  QLabel* lblDataFile = nullptr;
  TFileEdit* edtDataFile = nullptr;
  QComboBox* cbbShowAs = nullptr;
  QsciScintilla* edtFileContent = nullptr;
  QTreeWidget* tvNodes = nullptr;
  QComboBox* cbbSubLevel = nullptr;
  QComboBox* cbbRecordOn = nullptr;
  QCheckBox* chkKeepCharRefs = nullptr;
  QLabel* lblValueNode = nullptr;
  QLabel* lblRows = nullptr;
  QTableWidget* grdSheet = nullptr;
  // Optional: the busy line while a file is read.
  QLabel* lblBusy = nullptr;
  QProgressBar* pbBusy = nullptr;
};

}  // namespace pentra
