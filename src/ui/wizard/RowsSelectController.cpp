/*
 * Connects the "Convert Rows" combo box, the row count and the skip count to
 * TConvertRowsSelectOptions through TRowsSelection. InitUI fills the choices from TRowsSelection
 * and registers named events that fire on the controls' signals. Any choice but the first shows
 * the count, the skip count and the skip label. LoadSessionOptions and SaveSessionOptions go
 * through a TRowsSelection, which maps the choice, count and skip to and from the options.
 */
#include "ui/wizard/RowsSelectController.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include "session/ConvertRowsSelectOptions.h"
#include "ui/wizard/PartPackages.h"
#include "wizard/RowsSelection.h"

namespace pentra {

TConvertRowsSelectUIPackage& TConvertRowsSelectController::Controls() { return PackageAs<TConvertRowsSelectUIPackage>(); }

void TConvertRowsSelectController::ShowPart(bool shown) {
  TConvertRowsSelectUIPackage& controls = Controls();
  // The combo box itself stays visible.
  controls.edtConvertRows->setVisible(shown);
  controls.edtSkipRows->setVisible(shown);
  controls.lblSkipRows->setVisible(shown);
}

void TConvertRowsSelectController::InitUI() {
  TConvertRowsSelectUIPackage& controls = Controls();
  controls.cbbConvertRows->clear();
  for (const std::string& choice : TRowsSelection::Choices()) controls.cbbConvertRows->addItem(QString::fromStdString(choice));
  // This is set before the signals are connected, so InitUI fires no change.
  controls.cbbConvertRows->setCurrentIndex(0);
  ShowPart(false);
  auto view = std::make_unique<TDataConvertView>();
  view->RegisterEvent("cbbConvertRows", "OnChange", [this] {
    // Index 0 hides the extra fields; any later choice shows them.
    ShowPart(Controls().cbbConvertRows->currentIndex() > 0);
    View()->NotifyChange();
  });
  view->RegisterEvent("edtConvertRows", "OnChange", [this] { View()->NotifyChange(); });
  view->RegisterEvent("edtSkipRows", "OnChange", [this] { View()->NotifyChange(); });
  TDataConvertView* events = view.get();
  QObject::connect(controls.cbbConvertRows, &QComboBox::currentIndexChanged, controls.cbbConvertRows,
                   [events] { events->Fire("cbbConvertRows", "OnChange"); });
  QObject::connect(controls.edtConvertRows, &QSpinBox::valueChanged, controls.edtConvertRows,
                   [events] { events->Fire("edtConvertRows", "OnChange"); });
  QObject::connect(controls.edtSkipRows, &QSpinBox::valueChanged, controls.edtSkipRows,
                   [events] { events->Fire("edtSkipRows", "OnChange"); });
  SetView(std::move(view));
}

void TConvertRowsSelectController::LoadSessionOptions() {
  TRowsSelection selection;
  selection.Load(ModelAs<TConvertRowsSelectOptions>());
  TConvertRowsSelectUIPackage& controls = Controls();
  // This fires the combo box event, which also notifies the change; the ShowPart below then sets
  // the fields as PartShown decides.
  controls.cbbConvertRows->setCurrentIndex(selection.Choice);
  // The counts are cast to int because the spin boxes hold ints.
  controls.edtConvertRows->setValue(static_cast<int>(selection.Count));
  controls.edtSkipRows->setValue(static_cast<int>(selection.Skip));
  ShowPart(selection.PartShown());
}

void TConvertRowsSelectController::SaveSessionOptions() {
  TConvertRowsSelectUIPackage& controls = Controls();
  TRowsSelection selection;
  // An empty combo box reports -1, which is saved as choice 0.
  selection.Choice = std::max(controls.cbbConvertRows->currentIndex(), 0);
  selection.Count = controls.edtConvertRows->value();
  selection.Skip = controls.edtSkipRows->value();
  selection.Save(ModelAs<TConvertRowsSelectOptions>());
}

}  // namespace pentra
