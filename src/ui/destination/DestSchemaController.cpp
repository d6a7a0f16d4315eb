/*
 * Shows the destination database's schemas in a combo box and keeps the chosen one in the
 * session's TDestSchemaOptions. The view fills the box once from the dictionary, hiding it when
 * the database has no schemas, and turns index changes into an "OnChange" event that the
 * controller maps to a change notice. SetDictionary must come before InitUI, and loading or saving
 * options needs the view that InitUI creates.
 */
#include "ui/destination/DestSchemaController.h"

#include <QComboBox>
#include <QLabel>

#include "db/DBDictionary.h"
#include "session/DestSchemaOptions.h"
#include "ui/destination/DestPackages.h"
#include "wizard/TableDestRules.h"

namespace pentra {

TDestSchemaView::TDestSchemaView(TDestSchemaUIPackage& controls, TDBDictionary& dictionary)
    : controls_(controls), dictionary_(dictionary) {
  const bool shown = dictionary_.HasSchemas();
  controls_.lblDestSchema->setVisible(shown);
  controls_.cbbDestSchema->setVisible(shown);
  // The box is cleared even when hidden, so a database without schemas leaves it empty and
  // ChooseSchema then picks from an empty list.
  controls_.cbbDestSchema->clear();
  if (shown) {
    for (const std::string& schema : dictionary_.GetSchemaNames()) controls_.cbbDestSchema->addItem(QString::fromStdString(schema));
  }
  // The first choice is made before the signal is connected, so it fires no OnChange.
  ChooseSchema(dictionary_.GetDefaultSchema());
  QObject::connect(controls_.cbbDestSchema, &QComboBox::currentIndexChanged, controls_.cbbDestSchema,
                   [this] { Fire("cbbDestSchema", "OnChange"); });
}

void TDestSchemaView::ChooseSchema(const std::string& name) {
  std::vector<std::string> schemas;
  // The box's own items are the list that ChooseSchemaIndex chooses from.
  for (int i = 0; i < controls_.cbbDestSchema->count(); ++i) schemas.push_back(controls_.cbbDestSchema->itemText(i).toStdString());
  controls_.cbbDestSchema->setCurrentIndex(ChooseSchemaIndex(schemas, name));
}

std::string TDestSchemaView::Schema() const {
  // While the part is hidden the box is ignored and the dictionary's default schema is used.
  if (!dictionary_.HasSchemas()) return dictionary_.GetDefaultSchema();
  return controls_.cbbDestSchema->currentText().toStdString();
}

TDestSchemaView& TDestSchemaController::SchemaView() const { return static_cast<TDestSchemaView&>(*View()); }

void TDestSchemaController::InitUI() {
  // Thrown when SetDictionary was never called or was given null.
  if (!dictionary_) throw Error("TDestSchemaController.InitUI: no destination database is logged on.");
  auto view = std::make_unique<TDestSchemaView>(PackageAs<TDestSchemaUIPackage>(), *dictionary_);
  // The handler is registered before SetView hands the view over; it reaches the view through
  // View() when the event fires.
  view->RegisterEvent("cbbDestSchema", "OnChange", [this] { View()->NotifyChange(); });
  SetView(std::move(view));
}

void TDestSchemaController::LoadSessionOptions() { SchemaView().ChooseSchema(ModelAs<TDestSchemaOptions>().DestSchema); }

void TDestSchemaController::SaveSessionOptions() { ModelAs<TDestSchemaOptions>().DestSchema = Schema(); }

std::string TDestSchemaController::Schema() const { return SchemaView().Schema(); }

}  // namespace pentra
