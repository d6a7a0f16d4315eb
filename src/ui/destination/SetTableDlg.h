#pragma once
// The set-table page of the import wizard: the destination table, how rows are written,
// the optional SQL file instead of the database, and the field map grid. The page holds
// the controls only; the table destination and field map controllers drive them.
#include "ui/wizard/WizardDlg.h"

namespace pentra {

class TSetTableDlg : public TWizardDlg {
  Q_OBJECT
public:
  explicit TSetTableDlg(QWidget* parent = nullptr);
};

}  // namespace pentra
