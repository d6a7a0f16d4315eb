/*
 * Fills the summary page's table from a TPreviewGrid model. Row 0 of the model holds the titles
 * and column 0 the row numbers, so the table has one row and one column fewer than the model. The
 * model is made on first use from the width of a '0' digit. LoadSessionOptions, RefreshRows and
 * RefreshTitles update the model from the source and destination models, and only when both exist.
 * Each of them then rebuilds the whole table through Show. SelectColumn scrolls by adding up the
 * widths of the visible columns.
 */
#include "ui/wizard/GridPreviewController.h"

#include <algorithm>

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include "session/DestOptions.h"
#include "session/SourceOptions.h"
#include "ui/wizard/PartPackages.h"
#include "wizard/PreviewGrid.h"

namespace pentra {

namespace {

QTableWidgetItem* Item(const std::string& text) {
  return new QTableWidgetItem(QString::fromStdString(text));
}

// The room a column title needs beside its text: the header's padding and sort marker.
constexpr int kTitleMargins = 16;

}  // namespace

QTableWidget& TGridPreviewController::Grid() { return *PackageAs<TGridPreviewUIPackage>().grdPreview; }

TGridPreviewController::TGridPreviewController() = default;
TGridPreviewController::~TGridPreviewController() = default;

TPreviewGrid& TGridPreviewController::Model() {
  // Made once, on first use; the width passed is one digit's advance plus one pixel.
  if (!grid_) grid_ = std::make_unique<TPreviewGrid>(Grid().fontMetrics().horizontalAdvance(QLatin1Char('0')) + 1);
  return *grid_;
}

void TGridPreviewController::Show() {
  const TPreviewGrid& grid = Model();
  QTableWidget& table = Grid();
  // clear drops all items and header items, so each Show rebuilds the table from the model.
  table.clear();
  table.setColumnCount(grid.ColCount() - 1);
  table.setRowCount(grid.RowCount() - 1);
  QStringList numbers;
  for (int row = 1; row < grid.RowCount(); ++row) numbers << QString::fromStdString(grid.Cell(row, 0));
  table.setVerticalHeaderLabels(numbers);
  for (int col = 1; col < grid.ColCount(); ++col) {
    table.setHorizontalHeaderItem(col - 1, Item(grid.Cell(0, col)));
    for (int row = 1; row < grid.RowCount(); ++row) {
      // Empty cells get no item at all.
      if (const std::string text = grid.Cell(row, col); !text.empty()) table.setItem(row - 1, col - 1, Item(text));
    }
    const int width = grid.ColWidth(col);
    // A model width of 0 hides the column.
    table.setColumnHidden(col - 1, width == 0);
    // Never narrower than its title, whose letters are wider than the digits the model counts.
    const QHeaderView& header = *table.horizontalHeader();
    const int title = header.fontMetrics().horizontalAdvance(QString::fromStdString(grid.Cell(0, col))) + kTitleMargins;
    // For a model width of 40, a title needing 70 and a minimum section of 16, the column gets 70.
    if (width > 0) table.setColumnWidth(col - 1, std::max({width, title, header.minimumSectionSize()}));
  }
}

void TGridPreviewController::LoadSessionOptions() {
  if (!HasModels()) return;
  Model().Load(*SourceModel(), *DestModel());
  Show();
}

void TGridPreviewController::RefreshRows() {
  if (!HasModels()) return;
  Model().FillRows(*SourceModel());
  // Hiding after filling keeps unselected columns hidden in the new rows.
  Model().HideUnselected(*SourceModel());
  Show();
}

void TGridPreviewController::RefreshTitles() {
  if (!HasModels()) return;
  Model().FillTitles(*SourceModel(), *DestModel());
  Model().HideUnselected(*SourceModel());
  Show();
}

void TGridPreviewController::SelectColumn(int c) {
  QTableWidget& table = Grid();
  if (c < 0 || c >= table.columnCount()) return;
  table.selectColumn(c);
  int left = 0;
  // Hidden columns add nothing: with widths 50, hidden and 30, selecting column 2 scrolls to 50.
  for (int col = 0; col < c; ++col) left += table.isColumnHidden(col) ? 0 : table.columnWidth(col);
  table.horizontalScrollBar()->setValue(left);
}

}  // namespace pentra
