/*
 * Drives the table part of the set-table page. A view fills and reads the table, load type, update
 * key and SQL-file controls, and a controller turns their named events into change notices,
 * validation warnings and table creation. The table list depends on the view's current schema, and
 * the update-key list depends on the chosen table. Refills block the box's signals, so only real
 * choices fire events. SetDestination must come before InitUI, and CreateNewTable does nothing
 * until SetSourceOptions has given a source.
 */
#include "ui/destination/DestTableController.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "app/TextUtils.h"
#include "db/DBObjectFactory.h"
#include "db/DestTableCreator.h"
#include "session/DestTableOptions.h"
#include "session/SourceOptions.h"
#include "ui/destination/DestPackages.h"
#include "ui/dialogs/CreateTableDlg.h"
#include "ui/widgets/FileEdit.h"
#include "wizard/TableDestRules.h"

namespace pentra {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// FillList does not block signals itself; callers that must stay quiet wrap it in a
// QSignalBlocker.
void FillList(QComboBox* box, const std::vector<std::string>& items) {
  box->clear();
  for (const std::string& item : items) box->addItem(Q(item));
}

std::vector<std::string> Items(const QComboBox* box) {
  std::vector<std::string> items;
  for (int i = 0; i < box->count(); ++i) items.push_back(S(box->itemText(i)));
  return items;
}

}  // namespace

TDestTableView::TDestTableView(TDestTableUIPackage& controls, TDBDictionary& dictionary)
    : controls_(controls), dictionary_(dictionary), schema_(dictionary.GetDefaultSchema()) {
  // All lists and states are set before any signal is connected below, so none of these steps
  // fires an event.
  FillList(controls_.cbbLoadType, TDestTableOptions::LoadTypes());
  controls_.cbbLoadType->setCurrentIndex(0);
  FillList(controls_.cbbEncoding, TDestTableOptions::SqlFileEncodings());
  controls_.cbbEncoding->setCurrentIndex(0);
  // The box is editable so that a key not offered in the list can be typed; ChooseUpdateKey shows
  // such a key through setCurrentText.
  controls_.cbbUpdateKey->setEditable(true);
  SetSaveToSql(false);
  ShowUpdateKey();
  RefillTables();

  QComboBox* table = controls_.cbbDestTable;
  // The key choices are refilled before the event fires, so OnChange handlers already see the new
  // table's keys.
  QObject::connect(table, &QComboBox::currentIndexChanged, table, [this] {
    RefillUpdateKeys();
    Fire("cbbDestTable", "OnChange");
  });
  QComboBox* loadType = controls_.cbbLoadType;
  QObject::connect(loadType, &QComboBox::currentIndexChanged, loadType, [this] {
    ShowUpdateKey();
    Fire("cbbLoadType", "OnChange");
  });
  QComboBox* key = controls_.cbbUpdateKey;
  QObject::connect(key, &QComboBox::currentTextChanged, key, [this] { Fire("cbbUpdateKey", "OnChange"); });
  QCheckBox* toSql = controls_.chkSaveToSql;
  // The new check state also enables or disables the file edit and the encoding box.
  QObject::connect(toSql, &QCheckBox::toggled, toSql, [this](bool checked) {
    SetSaveToSql(checked);
    Fire("chkSaveToSql", "OnClick");
  });
  QLineEdit* file = controls_.edtSqlFile->Edit();
  QObject::connect(file, &QLineEdit::textChanged, file, [this] { Fire("edtSqlFile", "OnChange"); });
  QComboBox* encoding = controls_.cbbEncoding;
  QObject::connect(encoding, &QComboBox::currentIndexChanged, encoding, [this] { Fire("cbbEncoding", "OnChange"); });
  QAbstractButton* newTable = controls_.btnNewTable;
  QObject::connect(newTable, &QAbstractButton::clicked, newTable, [this] { Fire("btnNewTable", "OnClick"); });
  QAbstractButton* refresh = controls_.btnRefreshTables;
  QObject::connect(refresh, &QAbstractButton::clicked, refresh, [this] { Fire("btnRefreshTables", "OnClick"); });
}

void TDestTableView::NewSchema(const std::string& schema) {
  // The same schema returns early, so neither the table list nor the current choice is touched.
  if (schema == schema_) return;
  schema_ = schema;
  RefillTables();
}

void TDestTableView::RefillTables() {
  // The chosen text is read before the refill so that IndexOfName can pick the same name again
  // from the new list.
  const std::string chosen = TableText();
  QComboBox* box = controls_.cbbDestTable;
  // With the box's signals blocked, the refill fires no OnChange and triggers no key refill;
  // RefillUpdateKeys is therefore called explicitly at the end.
  const QSignalBlocker quiet(box);
  FillList(box, dictionary_.GetTableNames(schema_));
  box->setCurrentIndex(IndexOfName(Items(box), chosen));
  RefillUpdateKeys();
}

void TDestTableView::ChooseTable(const std::string& name) {
  QComboBox* box = controls_.cbbDestTable;
  // The name passes through Trim before it is looked up among the box's items.
  const int index = IndexOfName(Items(box), Trim(name));
  if (index == box->currentIndex()) return;
  box->setCurrentIndex(index);
}

std::string TDestTableView::TableText() const { return S(controls_.cbbDestTable->currentText()); }

void TDestTableView::RefillUpdateKeys() {
  QComboBox* box = controls_.cbbUpdateKey;
  const QSignalBlocker quiet(box);
  box->clear();
  box->clearEditText();
  FillList(box, UpdateKeyChoices(dictionary_, schema_, TableText()));
  // Index -1 leaves no item chosen, and the edit text is cleared again, so the editable box shows
  // no key for the new table.
  box->setCurrentIndex(-1);
  box->clearEditText();
}

void TDestTableView::ShowUpdateKey() {
  // The key label and box are visible only for a load type that IsKeyedLoadType accepts.
  const bool shown = TDestTableOptions::IsKeyedLoadType(S(controls_.cbbLoadType->currentText()));
  controls_.lblUpdateKey->setVisible(shown);
  controls_.cbbUpdateKey->setVisible(shown);
}

void TDestTableView::ChooseLoadType(const std::string& loadType) {
  // findText gives -1 for a load type not in the list, which leaves no load type chosen.
  // ShowUpdateKey is called directly because an unchanged index fires no signal.
  controls_.cbbLoadType->setCurrentIndex(controls_.cbbLoadType->findText(Q(loadType)));
  ShowUpdateKey();
}

void TDestTableView::ChooseUpdateKey(const std::string& key) { controls_.cbbUpdateKey->setCurrentText(Q(key)); }

void TDestTableView::SetSaveToSql(bool saveToSql) {
  controls_.chkSaveToSql->setChecked(saveToSql);
  controls_.edtSqlFile->setEnabled(saveToSql);
  controls_.cbbEncoding->setEnabled(saveToSql);
}

void TDestTableView::SaveTo(TDestTableOptions& options) const {
  options.Schema = schema_;
  options.DestTable = TableText();
  options.LoadType = S(controls_.cbbLoadType->currentText());
  options.UpdateKey = S(controls_.cbbUpdateKey->currentText());
  options.SaveToSql = controls_.chkSaveToSql->isChecked();
  options.SaveToSqlFile = S(controls_.edtSqlFile->FileName());
  options.SqlToSqlEncoding = S(controls_.cbbEncoding->currentText());
}

void TDestTableView::LoadFrom(const TDestTableOptions& options) {
  // The order matters. The schema comes first so the table list belongs to it. The table is chosen
  // before the key because a changed table refills the keys and clears the key text.
  NewSchema(options.Schema);
  ChooseTable(options.DestTable);
  ChooseLoadType(options.LoadType);
  ChooseUpdateKey(options.UpdateKey);
  SetSaveToSql(options.SaveToSql);
  controls_.edtSqlFile->SetFileName(Q(options.SaveToSqlFile));
  controls_.cbbEncoding->setCurrentText(Q(options.SqlToSqlEncoding));
}

TDestTableView& TDestTableController::TableView() const { return static_cast<TDestTableView&>(*View()); }

void TDestTableController::InitUI() {
  if (!factory_) throw Error("TDestTableController.InitUI: no destination database is logged on.");
  // The view keeps a reference to the factory's dictionary, so the factory must outlive the view.
  auto view = std::make_unique<TDestTableView>(PackageAs<TDestTableUIPackage>(), factory_->GetDictionary());
  // The five value controls share one handler, while the check box reports OnClick.
  for (const char* control : {"cbbDestTable", "cbbLoadType", "cbbUpdateKey", "edtSqlFile", "cbbEncoding"})
    view->RegisterEvent(control, "OnChange", [this] { View()->NotifyChange(); });
  view->RegisterEvent("chkSaveToSql", "OnClick", [this] { View()->NotifyChange(); });
  view->RegisterEvent("btnNewTable", "OnClick", [this] { CreateNewTable(); });
  view->RegisterEvent("btnRefreshTables", "OnClick", [this] { RefreshTables(); });
  SetView(std::move(view));
}

void TDestTableController::LoadSessionOptions() { TableView().LoadFrom(ModelAs<TDestTableOptions>()); }

void TDestTableController::SaveSessionOptions() { TableView().SaveTo(ModelAs<TDestTableOptions>()); }

bool TDestTableController::Validate() {
  // The shown values go into a scratch options object, so a failed check leaves the session model
  // unchanged.
  TDestTableOptions shown;
  TableView().SaveTo(shown);
  const std::optional<TTablePartProblem> problem = CheckTablePart(shown);
  if (!problem) return true;
  TDestTableUIPackage& controls = PackageAs<TDestTableUIPackage>();
  // The table box is the default focus. The problem's Focus moves it to the control at fault,
  // which takes the focus after the warning closes.
  QWidget* focus = controls.cbbDestTable;
  if (problem->Focus == TTablePartControl::LoadType) focus = controls.cbbLoadType;
  if (problem->Focus == TTablePartControl::UpdateKey) focus = controls.cbbUpdateKey;
  if (problem->Focus == TTablePartControl::SqlFile) focus = controls.edtSqlFile;
  QMessageBox::warning(focus->window(), QStringLiteral("Pentravisor"), Q(problem->Message));
  focus->setFocus();
  return false;
}

void TDestTableController::SelectTable(const std::string& name) {
  {
    // The guard is scoped to end before NotifyChange, so choosing sends at most one notice, and
    // only when the box then shows a table.
    const TEventsDisabled quiet(View());
    TableView().ChooseTable(name);
  }
  if (!TableView().TableText().empty()) View()->NotifyChange();
}

void TDestTableController::CreateNewTable() {
  // The page is found before the source check; without a source the call returns without showing
  // the dialog.
  QWidget* page = PackageAs<TDestTableUIPackage>().cbbDestTable->window();
  if (!source_) return;
  TCreateTableDlg dialog(page);
  TDestTableCreator creator(*factory_, dialog);
  creator.SetSource(source_);
  creator.SetSchema(TableView().Schema());
  try {
    // A false result returns without refilling the list. An exception from creation becomes a
    // "Create Table" warning instead.
    if (!creator.CreateTable()) return;
  } catch (const std::exception& error) {
    QMessageBox::warning(page, QStringLiteral("Create Table"), QString::fromUtf8(error.what()));
    return;
  }
  // The list is refilled first so that the new table is there to be chosen.
  TableView().RefillTables();
  SelectTable(creator.GetCreatedTableName());
  // The keyboard goes back to the page, also where no window manager hands it back.
  page->activateWindow();
}

void TDestTableController::RefreshTables() {
  // Unlike SelectTable, a refresh always sends a change notice, even when no table ends up chosen.
  TableView().RefillTables();
  View()->NotifyChange();
}

}  // namespace pentra
