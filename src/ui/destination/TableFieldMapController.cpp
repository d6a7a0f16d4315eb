/*
 * Ties the field map data to its grid. The controller owns the TFieldMapGrid rows (grid_) and a
 * TFieldMapModel over them. Its view turns widget signals into named events, and the controller's
 * handlers answer them. Load and save copy rows between grid_ and the source and destination
 * models, while Refill rebuilds them from source columns and table fields and matches them.
 * shownTable_ records which table the rows were built for, so DestChanged rebuilds only when the
 * qualified name or the field list differs.
 */
#include "ui/destination/TableFieldMapController.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableView>

#include "session/SourceOptions.h"
#include "session/TableDestOptions.h"
#include "ui/destination/DestPackages.h"
#include "ui/destination/FieldMapModel.h"
#include "ui/widgets/ChoiceDelegate.h"

namespace pentra {

TTableFieldMapView::TTableFieldMapView(TFieldMapUIPackage& controls, TFieldMapModel& model)
    : controls_(controls), model_(model) {
  QTableView* grid = controls_.grdFields;
  grid->setModel(&model_);
  // Both drop-down columns share one lambda that asks each cell's model index for its kChoicesRole
  // list, so every row can offer its own choices.
  const auto choices = [](const QModelIndex& index) {
    return index.data(TFieldMapModel::kChoicesRole).toStringList();
  };
  // The delegates are parented to the grid, which deletes them with it.
  grid->setItemDelegateForColumn(TFieldMapModel::colTableField, new TChoiceDelegate(choices, false, grid));
  grid->setItemDelegateForColumn(TFieldMapModel::colFormat, new TChoiceDelegate(choices, false, grid));
  grid->setColumnWidth(TFieldMapModel::colInclude, 56);
  grid->setColumnWidth(TFieldMapModel::colFileColumn, 140);
  grid->setColumnWidth(TFieldMapModel::colTableField, 140);
  grid->setColumnWidth(TFieldMapModel::colFormat, 190);
  // Each signal becomes a named event through Fire. Using the grid as context ends the connections
  // when the grid is destroyed.
  QObject::connect(&model_, &TFieldMapModel::Edited, grid, [this] { Fire("grdFields", "OnAfterEdit"); });
  QObject::connect(controls_.btnSelectAll, &QAbstractButton::clicked, grid, [this] { Fire("btnSelectAll", "OnClick"); });
  QObject::connect(controls_.btnSelectNone, &QAbstractButton::clicked, grid, [this] { Fire("btnSelectNone", "OnClick"); });
}

void TTableFieldMapView::ShowRows() { model_.Reload(); }

void TTableFieldMapView::FocusRow(int row) {
  QTableView* grid = controls_.grdFields;
  // A negative row leaves the selection as it is and only focuses the grid.
  if (row >= 0) grid->selectRow(row);
  grid->setFocus();
}

TTableFieldMapController::TTableFieldMapController() = default;
TTableFieldMapController::~TTableFieldMapController() = default;

// The static_cast relies on View() holding the TTableFieldMapView that InitUI set, so this must
// not be called before InitUI.
TTableFieldMapView& TTableFieldMapController::MapView() const { return static_cast<TTableFieldMapView&>(*View()); }

void TTableFieldMapController::InitUI() {
  auto& controls = PackageAs<TFieldMapUIPackage>();
  // The model is built over grid_ itself, so later changes to grid_ reach the table view through
  // Reload.
  model_ = std::make_unique<TFieldMapModel>(grid_);
  model_->SetModels(SourceModel(), DestModel());
  QStringList formats;
  if (DestModel()) {
    for (const std::string& format : DestModel()->FormatChoices()) formats << QString::fromStdString(format);
  }
  model_->SetFormatChoices(formats);
  auto view = std::make_unique<TTableFieldMapView>(controls, *model_);
  // The format column is hidden when the list is empty, which includes the case of a null
  // destination model.
  controls.grdFields->setColumnHidden(TFieldMapModel::colFormat, formats.isEmpty());
  view->RegisterEvent("grdFields", "OnAfterEdit", [this] { View()->NotifyChange(); });
  view->RegisterEvent("btnSelectAll", "OnClick", [this] {
    // SetAllIncluded changes every row at once, so the model reloads before the change is
    // reported.
    grid_.SetAllIncluded(true);
    MapView().ShowRows();
    View()->NotifyChange();
  });
  view->RegisterEvent("btnSelectNone", "OnClick", [this] {
    grid_.SetAllIncluded(false);
    MapView().ShowRows();
    View()->NotifyChange();
  });
  SetView(std::move(view));
}

std::vector<std::string> TTableFieldMapController::TableFields() const {
  const auto* table = dynamic_cast<const TTableDestOptions*>(DestModel());
  // A destination that is not TTableDestOptions yields an empty field list.
  return table ? table->TableStruct().DBFieldNames() : std::vector<std::string>{};
}

std::string TTableFieldMapController::TableName() const {
  const auto* table = dynamic_cast<const TTableDestOptions*>(DestModel());
  // The name is schema and target joined by a dot, e.g. "main" and "orders" give "main.orders".
  // Anything other than a table destination gives "".
  return table ? table->SchemaOptions().DestSchema + "." + table->TargetName() : "";
}

std::string TTableFieldMapController::UpdateKey() const {
  const auto* table = dynamic_cast<const TTableDestOptions*>(DestModel());
  // This is empty when the destination has no update key, so Check then gets "".
  return table && table->TableOptions().HasUpdateKey() ? table->TableOptions().UpdateKey : "";
}

void TTableFieldMapController::LoadSessionOptions() {
  if (!SourceModel() || !DestModel()) return;
  grid_.LoadFromModel(*SourceModel(), *DestModel(), TableFields());
  // Recording the table here lets a later DestChanged for the same table keep the loaded map.
  shownTable_ = TableName();
  MapView().ShowRows();
}

void TTableFieldMapController::SaveSessionOptions() {
  if (!SourceModel() || !DestModel()) return;
  grid_.SaveToModel(*SourceModel(), *DestModel());
}

bool TTableFieldMapController::Validate() {
  // Check returns nothing when the map is acceptable; otherwise it returns one problem with its
  // message and row.
  const std::optional<TFieldMapCheck> problem = grid_.Check(UpdateKey());
  if (!problem) return true;
  QWidget* grid = PackageAs<TFieldMapUIPackage>().grdFields;
  // The warning is parented to the grid's top-level window, so it is modal over the wizard.
  QMessageBox::warning(grid->window(), QStringLiteral("Pentravisor"), QString::fromStdString(problem->Message));
  MapView().FocusRow(problem->Row);
  return false;
}

void TTableFieldMapController::Refill() {
  if (!SourceModel() || !DestModel()) return;
  // Rows are filled before AutoMatch, because matching works on the rows that Fill just built.
  grid_.Fill(SourceModel()->AllColumns(), TableFields());
  grid_.AutoMatch(*SourceModel(), *DestModel());
  shownTable_ = TableName();
  MapView().ShowRows();
}

void TTableFieldMapController::SourceChanged() { Refill(); }

void TTableFieldMapController::DestChanged() {
  // For example, changing only the load type keeps the same name and fields, so the user's edits
  // survive. A changed field list under the same name still triggers a refill.
  if (TableName() == shownTable_ && TableFields() == grid_.TableFields) return;
  Refill();
}

}  // namespace pentra
