/*
 * Builds the destination-side windows on the example. An XML-to-table wizard is opened from a
 * rewritten session whose dates are ambiguous, and its set-table page is captured. After that come
 * the create-table dialog in its form and SQL views, a message showing that SQL, and the read-only
 * structure of the orders table. The rewritten data and session are written into folder before the
 * wizard opens them. The create-table columns come from the wizard's source options, mapped to the
 * database's types.
 */
#include "ui/screenshots/DestinationScreenshots.h"

#include <fstream>
#include <regex>

#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include "app/FileUtils.h"
#include "app/RegistryStore.h"
#include "app/TextUtils.h"
#include "db/CreateTableForm.h"
#include "db/DBObjectFactory.h"
#include "db/TableCreateHelper.h"
#include "db/TableCreator.h"
#include "session/ConvertSession.h"
#include "session/SessionObjectFactory.h"
#include "session/SourceSetOptions.h"
#include "ui/destination/FieldMapModel.h"
#include "ui/dialogs/CreateTableDlg.h"
#include "ui/dialogs/SqlMessageForm.h"
#include "ui/wizard/ConvertWizard.h"
#include "ui/wizard/WizardDlg.h"
#include "ui/wizard/WizardPages.h"

namespace pentra {

namespace {

// The example with its dates written day first and no day above 12, so that they read as
// day/month and as month/day.
std::string WriteAmbiguousDates(const std::string& examples, const std::string& folder) {
  // Each date with a time becomes dd/mm/yyyy without the time; for example, 2024-06-16 10:00
  // becomes 04/06/2024, because (16-1)%12+1 = 4, so every day lands in 1 to 12.
  const std::string text = LoadText(examples + "/orders.xml");
  const std::regex date("<date>(\\d{4})-(\\d{2})-(\\d{2}) [0-9:]+</date>");
  std::string out;
  auto last = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), date), end; it != end; ++it) {
    const std::smatch& match = *it;
    const int day = (std::stoi(match[3].str()) - 1) % 12 + 1;
    out.append(last, match[0].first);
    // Days below 10 get a leading zero, so the day always has two digits.
    out += "<date>" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "/" + match[2].str() + "/" + match[1].str() + "</date>";
    last = match[0].second;
  }
  // Copies the tail after the last match, or the whole text when no date matched.
  out.append(last, text.cend());
  const std::string file = folder + "/orders-dates.xml";
  std::ofstream(file, std::ios::binary) << out;
  return file;
}

std::string WriteSession(const std::string& examples, const std::string& folder, const std::string& xmlFile) {
  // The session copy points at the rewritten XML file through its SourceFile entry.
  std::string text = ReplaceAll(LoadText(examples + "/orders.xif"), "SourceFile=orders.xml", "SourceFile=" + xmlFile);
  const std::string file = folder + "/orders-dates.xif";
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

}  // namespace

void CaptureDestinationWindows(QWidget& mainWindow, TDBObjectFactory& database, const std::string& folder,
                               const std::string& examples, const std::function<void(QWidget&, const char*)>& capture) {
  RegisterWizardClasses();
  TQuandorSessionObjectFactory sessions(CreateRegistryStore());
  sessions.SetDestDBFactory(&database);
  const std::string session = WriteSession(examples, folder, WriteAmbiguousDates(examples, folder));
  TConvertTypeOptions type = TConvertTypeOptions::CreateFromTypeKey("XmlToTable");
  type.LoadSourceStoreType(session);
  auto wizard = NewConvertWizard(sessions, type, {}, &mainWindow);
  wizard->OpenSession(QString::fromStdString(session));
  // Going back from page 2 lands on page 1, the set-table page, through the wizard's own
  // navigation.
  wizard->Page(2)->BackButton()->click();
  TWizardDlg* page = wizard->Page(1);
  // The date column's field picked again: its format is detected from the new samples.
  auto* grid = page->findChild<QTableView*>(QStringLiteral("grdFields"));
  QAbstractItemModel* model = grid->model();
  // Rows are found by their file column name, so the loop does not depend on the row order in the
  // grid.
  for (int row = 0; row < model->rowCount(); ++row) {
    if (model->index(row, TFieldMapModel::colFileColumn).data().toString() == QLatin1String("date"))
      model->setData(model->index(row, TFieldMapModel::colTableField), QStringLiteral("date"));
  }
  capture(*page, "wizard-set-table");

  // "Create Table" as "Create New Table" proposes it for the example's source.
  TSourceOptions& source = wizard->Session().SourceSet().SourceOptions();
  // The source's proposed structure is prepared first; its field type names are then mapped to the
  // database's types into helper.MappedColumns, which fills the dialog.
  source.PrepareCreateTableStruct();
  TTableCreateHelper helper;
  helper.MapFieldTypes(source.GetFieldTypeNames(), database.GetDBType());
  const std::unique_ptr<TTableCreator> creator = database.CreateTableCreator();
  {
    TCreateTableDlg dialog(page);
    dialog.SetTableCreator(*creator);
    dialog.SetDictionary(database.GetDictionary());
    dialog.SetTableName(creator->NormalizeTableName(source.SuggestedTableName()));
    dialog.FillColumns(helper.MappedColumns);
    auto* columns = dialog.findChild<QTableWidget*>(QStringLiteral("grdColumns"));
    columns->item(0, 3)->setCheckState(Qt::Checked);
    columns->item(0, 4)->setCheckState(Qt::Checked);
    capture(dialog, "create-table");
    auto* change = dialog.findChild<QToolButton*>(QStringLiteral("btnChangeView"));
    // The first action of the view button's menu switches the dialog to its SQL view, and
    // PreviewSql then supplies the same text to the message form.
    change->menu()->actions().at(0)->trigger();
    capture(dialog, "create-table-sql");
    TSqlMessageForm message(QString::fromStdString(std::string(kTableCreatedMessage)),
                            QString::fromStdString(dialog.Form().PreviewSql()), false, page);
    capture(message, "sql-message");
  }
  {
    TCreateTableDlg structure(&mainWindow);
    structure.SetTableCreator(*creator);
    structure.SetDictionary(database.GetDictionary());
    structure.FillFromTableInfo(database.GetDictionary().GetTableInfo("", "orders"));
    // The same dialog type, filled from the dictionary's information on the orders table and made
    // read-only, serves as the structure window.
    structure.SetReadOnly(true);
    capture(structure, "table-structure");
  }
  // Closed only after both dialogs, one of which used it as parent, are gone.
  page->close();
}

}  // namespace pentra
