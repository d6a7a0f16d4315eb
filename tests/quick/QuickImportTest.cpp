// The quick import gives the table the wizard gives when nobody changes its choices: the
// source page's preselected records and columns, Create Table's proposal accepted, the field
// map page's matches and formats. Both sessions run into databases of their own, and their
// tables must be the same in declaration and rows.
#include <gtest/gtest.h>

#include <deque>
#include <mutex>

#include "SessionFixture.h"
#include "TempDir.h"
#include "WaitUntil.h"
#include "db/CreateTableDialog.h"
#include "db/CreateTableForm.h"
#include "db/DestTableCreator.h"
#include "db/TableCreator.h"
#include "quick/QuickImport.h"
#include "run/ConvertSessionExecutor.h"
#include "run/LogConvertOutputer.h"
#include "session/FieldMapGrid.h"
#include "wizard/XmlSourceView.h"

namespace pentra {
namespace {

using testing::RunSql;
using testing::TempDir;

// The source page's controls, keeping only what the page must hand on: the calls it posts.
class TPageControls : public TXmlSourceControls {
public:
  // The file name is the only state kept: the test sets it directly and the page reads it back
  // when its change event fires.
  std::string FileText() const override { return file; }
  void SetFileText(const std::string& text) override { file = text; }
  bool FileEnabled() const override { return true; }
  void SetFileEnabled(bool) override {}
  void FocusFile() override {}
  std::string ShowAsText() const override { return "Struct"; }
  void ShowTree(bool) override {}
  void ShowFileContent(const std::string&) override {}
  void ClearTree() override {}
  void AddNode(int, int, const std::string&) override {}
  void SetExpandable(int, bool) override {}
  void SelectNode(int) override {}
  void ExpandNode(int) override {}
  void ScrollTreeToTop() override {}
  // Every user choice answers a fixed value (no node picked, the first sublevel and record-on
  // item, character references unchecked), so the page works only from what it preselects itself.
  int SelectedNode() const override { return -1; }
  int ExpandingNode() const override { return -1; }
  void ShowValueNode(const std::string&) override {}
  void ShowRows(const std::string&) override {}
  void SetSublevelItems(const std::vector<std::string>&) override {}
  int SublevelIndex() const override { return 0; }
  void SelectSublevel(int) override {}
  void SetRecordOnItems(const std::vector<std::string>&) override {}
  int RecordOnIndex() const override { return 0; }
  void SelectRecordOn(int) override {}
  bool KeepCharRefsChecked() const override { return false; }
  void CheckKeepCharRefs(bool) override {}
  void ShowPreview(const TSourcePreviewTable&) override {}
  int CharWidth() const override { return 8; }
  void ShowBusy(const std::string&) override {}
  // Loading a valid fixture should raise no message or error, so either one fails the test and
  // reports its text.
  void ShowMessage(const std::string& text) override { ADD_FAILURE() << text; }
  void ReportError(const std::string& text) override { ADD_FAILURE() << text; }
  // Posts can arrive from outside the test thread while the page loads, so the queue is guarded by
  // the mutex; calls are only queued here and run later by RunPosted.
  void Post(std::function<void()> call) override {
    std::lock_guard guard(lock);
    posted.push_back(std::move(call));
  }

  // Repeatedly swaps the queue out under the lock and runs the calls outside it, so a call may
  // post again without deadlocking. It stops once the page is no longer loading and that pass ran
  // at least one call; if that never happens, WaitUntil gives up and the assertion fails.
  void RunPosted(const TXmlSourceView& view) {
    ASSERT_TRUE(testing::WaitUntil([&] {
      std::deque<std::function<void()>> calls;
      {
        std::lock_guard guard(lock);
        calls.swap(posted);
      }
      for (auto& call : calls) call();
      return !view.Loading() && !calls.empty();
    }));
  }

  std::string file;
  std::mutex lock;
  // Calls stay in posting order; posts made while a drained batch runs wait for the next pass.
  std::deque<std::function<void()>> posted;
};

// The Create Table dialog of a user who types the table's name and presses OK.
class TNamingDialog : public TCreateTableDialog {
public:
  explicit TNamingDialog(std::string name) : name_(std::move(name)) {}
  // Plays the dialog without a window: it builds the form from the proposal's creator, names the
  // table, accepts the proposed columns, expects Check to report an empty message, creates the
  // table itself, and then reports OK with the chosen name.
  TCreateTableOutcome ShowModal(const TCreateTableProposal& proposal) override {
    TCreateTableForm form(proposal.Creator);
    form.TableName = name_;
    form.FillColumns(proposal.Fields);
    EXPECT_EQ(form.Check().Message, "");
    form.CreateTable();
    return {true, name_};
  }

private:
  std::string name_;
};

// A logged-on database of its own with a session factory on it.
struct TDestination {
  // The factory is declared after db, so it is destroyed first, while the db it was given still
  // exists.
  explicit TDestination(const TempDir& dir, const std::string& name) : database(dir.Path(name)), db("Sqlite") {
    RunSql(database, "");
    db.GetLogon().LogonFromCommandLine({{"sqlite_database", database}});
    // Each destination stores its settings in its own ini file beside its database, so the quick
    // and wizard runs share no stored choices.
    factory = std::make_unique<TQuandorSessionObjectFactory>(std::make_unique<TIniRegistryStore>(dir.Path(name + ".ini")));
    factory->SetDestDBFactory(&db);
  }
  std::string database;
  TDBObjectFactory db;
  std::unique_ptr<TQuandorSessionObjectFactory> factory;
};

// The wizard's pages left as they come up, going Next on each.
std::unique_ptr<TConvertSession> WizardDefaults(TDestination& destination, const std::string& file, const std::string& table) {
  // The page takes ownership of the controls, so a reference is kept first; it is used to set the
  // file and to drain the posted calls afterwards.
  auto controls = std::make_unique<TPageControls>();
  TPageControls& shown = *controls;
  TXmlSourceView page(std::move(controls));
  shown.file = file;
  // The change event is what typing a file name triggers; RunPosted then waits until the page has
  // loaded and made its preselection.
  page.Fire("edtDataFile", "OnChange");
  shown.RunPosted(page);

  // From here the session is built by hand, copying the page's file, record path, sublevel and
  // record-on into the source options before AfterLoad.
  TConvertTypeOptions type = TConvertTypeOptions::CreateFromTypeKey("XmlToTable");
  type.SourceStoreType = "File";
  auto session = destination.factory->NewSession(type);
  auto& source = dynamic_cast<TXmlSourceOptions&>(session->SourceSet().SourceOptions());
  source.SetFileName(page.FileName());
  source.SetDataItem(page.RecordPath());
  source.Sublevel = page.Sublevel();
  source.RecordOn = page.RecordOn();
  source.AfterLoad();

  auto& dest = dynamic_cast<TTableDestOptions&>(session->DestSet().DestOptions());
  TNamingDialog dialog(table);
  // Create Table runs with the naming dialog, so its proposal is accepted unchanged under the name
  // the quick import chose, and the rows are appended to that new table.
  TDestTableCreator creator(destination.db, dialog);
  creator.SetSource(&source);
  creator.SetSchema(dest.SchemaOptions().DestSchema);
  EXPECT_TRUE(creator.CreateTable());
  dest.TableOptions().DestTable = creator.GetCreatedTableName();
  dest.TableOptions().LoadType = "Append";
  dest.AfterLoad();

  // The grid gets every source column and the new table's fields, matches them automatically, must
  // report no problem, and saves the map back; AfterLoad runs again after the save, as it did
  // after the table was set.
  TFieldMapGrid grid;
  grid.Fill(source.AllColumns(), dest.TableStruct().DBFieldNames());
  grid.AutoMatch(source, dest);
  EXPECT_FALSE(grid.Check(""));
  grid.SaveToModel(source, dest);
  dest.AfterLoad();
  return session;
}

// Runs the session to the end with log output and expects success with no failed items, so any row
// that fails to import fails the test.
void RunSession(TConvertSession& session) {
  TLogConvertOutputer outputer;
  TConvertSessionExecutor executor;
  executor.SetSession(session);
  executor.SetOutputer(&outputer);
  EXPECT_TRUE(executor.Execute());
  EXPECT_TRUE(executor.FailedItems().empty());
}

// The table's declaration and its rows, each row its values joined by "|".
std::vector<std::string> TableText(const std::string& database, const std::string& table) {
  std::vector<std::string> lines;
  sqlite3* db = nullptr;
  // The file is read with SQLite directly, so the comparison does not go through the code under
  // test.
  sqlite3_open(database.c_str(), &db);
  // Each result row becomes one line; SQL NULLs print as NULL so they stay distinct from empty
  // strings.
  const auto collect = [](void* out, int count, char** values, char**) {
    std::string line;
    for (int i = 0; i < count; ++i) line += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
    static_cast<std::vector<std::string>*>(out)->push_back(line);
    return 0;
  };
  // The declaration comes first, then the rows in the order the unordered select returns them.
  sqlite3_exec(db, ("select sql from sqlite_master where name = '" + table + "'").c_str(), collect, &lines, nullptr);
  sqlite3_exec(db, ("select * from [" + table + "]").c_str(), collect, &lines, nullptr);
  sqlite3_close(db);
  return lines;
}

struct Case {
  const char* file;
  const char* recordPath;  // the one both choose
  // The number of columns the quick import decides to import for that file.
  size_t columns;
};

TEST(QuickImportTest, GivesTheTableOfTheWizardsDefaults) {
  for (const Case& c : {
           Case{PENTRA_SOURCE_DIR "/examples/orders.xml", "<orders>|<order>", 6},
           Case{PENTRA_FIXTURES "/attributes.xml", "<stock>|<item>", 4},
           Case{PENTRA_FIXTURES "/nested.xml", "<library>|<shelf>|<book>", 2},
           Case{PENTRA_FIXTURES "/dates.xml", "<events>|<event>", 4},
       }) {
    SCOPED_TRACE(c.file);
    // Each case gets a fresh folder with two destinations in it, so the quick and wizard tables
    // never share a database.
    TempDir dir;
    TDestination quickDest(dir, "quick.db");
    TQuickImport quick(*quickDest.factory);
    TQuickRequest request;
    request.Source = c.file;
    // The quick session is built first because its decisions supply the table name the wizard's
    // dialog types.
    const auto quickSession = quick.Build(request);
    const TQuickDecisions& decisions = quick.Decisions();
    EXPECT_EQ(decisions.RecordPath, c.recordPath);
    EXPECT_TRUE(decisions.TableCreated);
    EXPECT_EQ(decisions.Columns.size(), c.columns);
    EXPECT_TRUE(decisions.Warnings.empty());

    TDestination wizardDest(dir, "wizard.db");
    const auto wizardSession = WizardDefaults(wizardDest, c.file, decisions.Table);
    RunSession(*quickSession);
    RunSession(*wizardSession);

    const std::vector<std::string> table = TableText(quickDest.database, decisions.Table);
    // More than two lines means the declaration plus at least two rows.
    EXPECT_GT(table.size(), 2u) << "the declaration and rows";
    EXPECT_EQ(table, TableText(wizardDest.database, decisions.Table));
  }
}

// What the quick import says it decided is what the table got: the dates in three formats
// each with its own detected format, the decimal comma read as a number.
TEST(QuickImportTest, DecisionsNameTheTypesAndFormatsOfTheTable) {
  TempDir dir;
  TDestination destination(dir, "quick.db");
  TQuickImport quick(*destination.factory);
  TQuickRequest request;
  request.Source = PENTRA_FIXTURES "/dates.xml";
  const auto session = quick.Build(request);
  std::vector<std::string> columns;
  for (const TQuickColumn& column : quick.Decisions().Columns)
    columns.push_back(column.Column + " " + column.Type + " " + column.Format);
  // Each entry is name, type and format joined by spaces; amount has no format, which leaves a
  // trailing space.
  EXPECT_EQ(columns, (std::vector<std::string>{"iso datetime yyyy-mm-dd", "european datetime dd/mm/yyyy hh24:mi",
                                                "american datetime mm/dd/yyyy", "amount double "}));
  RunSession(*session);
  // The declaration, CRLF breaks included, is compared exactly. The three date columns all store
  // year-month-day, only the European one keeps a time, and the amounts use a decimal point.
  EXPECT_EQ(TableText(destination.database, "event"),
            (std::vector<std::string>{
                "CREATE TABLE [event] (\r\n[iso] datetime,\r\n[european] datetime,\r\n[american] datetime,\r\n[amount] double\r\n)",
                "2024-03-17|2024-03-17 14:05|2024-03-17|1234.56", "2024-11-02|2024-11-22 08:30|2024-11-02|0.5",
                "2025-01-28|2025-01-28 23:59|2025-01-28|-17.25"}));
}

}  // namespace
}  // namespace pentra
