#pragma once
// The run page of an N To 1 session: besides the rows of the current file, the progress
// over the files of the folder.
#include "ui/wizard/ConvertDlg.h"

namespace pentra {

class TOutputAllDlg : public TConvertDlg {
  Q_OBJECT
public:
  explicit TOutputAllDlg(QWidget* parent = nullptr);
};

}  // namespace pentra
