/*
 * Adds a "Preview" group above the summary settings. The group holds a read-only table named
 * grdPreview, which TGridPreviewUIPackage finds by that name.
 */
#include "ui/wizard/PreviewSummaryDlg.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pentra {

TPreviewSummaryDlg::TPreviewSummaryDlg(QWidget* parent) : TSummaryDlg(parent) {
  auto* preview = new QGroupBox(QStringLiteral("Preview"), this);
  preview->setObjectName(QStringLiteral("grpPreview"));
  auto* grid = new QTableWidget(1, 1, preview);
  grid->setObjectName(QStringLiteral("grdPreview"));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A click selects a whole column, matching TGridPreviewController::SelectColumn.
  grid->setSelectionBehavior(QAbstractItemView::SelectColumns);
  grid->verticalHeader()->setDefaultSectionSize(20);
  // TGridPreviewController never sets a column narrower than this minimum.
  grid->horizontalHeader()->setMinimumSectionSize(16);
  (new QVBoxLayout(preview))->addWidget(grid);
  // Index 1 places the group between the summary group and the settings; stretch 1 lets it take
  // the spare height.
  InsertAboveSettings(preview, 1);
}

}  // namespace pentra
