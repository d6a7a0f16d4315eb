/*
 * Adds to the run page's work area a progress section made by NewProgress with "Batch" and
 * "Files".
 */
#include "ui/wizard/OutputAllDlg.h"

#include <QVBoxLayout>

namespace pentra {

TOutputAllDlg::TOutputAllDlg(QWidget* parent) : TConvertDlg(parent) {
  WorkArea()->addWidget(NewProgress(QStringLiteral("Batch"), QStringLiteral("Files")));
}

}  // namespace pentra
