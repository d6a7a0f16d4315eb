#pragma once
// The summary page of a table destination: the summary with the preview of the first rows
// as they will be imported.
#include "ui/wizard/SummaryDlg.h"

namespace pentra {

class TPreviewSummaryDlg : public TSummaryDlg {
  Q_OBJECT
public:
  explicit TPreviewSummaryDlg(QWidget* parent = nullptr);
};

}  // namespace pentra
