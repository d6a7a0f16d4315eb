// The XML source page without its window: the element tree that opens one level at a time,
// the record path of the chosen node, the sublevel and record-on lists, the preview with its
// cut values and column widths, the file read on a worker thread, and the messages of a
// stored session that does not fit the file.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include "TempDir.h"
#include "WaitUntil.h"
#include "wizard/XmlSourceView.h"
#include "xmlsource/XmlDocCache.h"

namespace pentra {
namespace {

using testing::TempDir;
using testing::WaitUntil;

// Two orders with two lines each (each line holds sku and qty).
const char* const kOrders =
    "<orders>"
    "<order id=\"1\"><customer>Ann</customer><lines><line><sku>A</sku><qty>2</qty></line>"
    "<line><sku>B</sku><qty>5</qty></line></lines></order>"
    "<order id=\"2\"><customer>Bob</customer><lines><line><sku>C</sku><qty>1</qty></line>"
    "<line><sku>D</sku><qty>4</qty></line></lines></order>"
    "</orders>";

// A header beside the items.
const char* const kHeaderAndItems =
    "<doc><header><title>T</title><date>2024</date></header>"
    "<items><item><name>x</name></item><item><name>y</name></item></items></doc>";

// Controls that remember what the view put into them.
class TFakeControls : public TXmlSourceControls {
public:
  // Each field is a control's state as the view last set it, or as a test presets it before firing
  // an event.
  std::string fileText;
  bool fileEnabled = true;
  int focusFile = 0;
  std::string showAs = "Struct";
  bool treeShown = true;
  std::string content;
  // Keyed by node id; AddNode marks each new node expandable until SetExpandable says otherwise.
  std::map<int, std::string> nodes;
  std::map<int, bool> expandable;
  std::set<int> expanded;
  // -1 means no node is selected; ClearTree returns to it.
  int selected = -1;
  // The node the tree is about to open, read by the view on OnExpanding.
  int expanding = -1;
  std::string valueNode, rows;
  // A zero-based index; the fixture's UserChoosesSublevel turns level n into n-1.
  int sublevel = -1;
  std::vector<std::string> recordOnItems;
  int recordOn = -1;
  bool keepCharRefs = false;
  std::vector<std::vector<std::string>> grid;
  std::string busy;
  // Keeps every non-empty busy text, so a test can see a text that was cleared again.
  std::vector<std::string> busyShown;
  std::vector<std::string> messages, errors;

  // Guards posted: the worker thread posts while the test thread drains.
  std::mutex lock;
  std::deque<std::function<void()>> posted;

  std::string FileText() const override { return fileText; }
  void SetFileText(const std::string& text) override { fileText = text; }
  bool FileEnabled() const override { return fileEnabled; }
  void SetFileEnabled(bool enabled) override { fileEnabled = enabled; }
  void FocusFile() override { ++focusFile; }
  std::string ShowAsText() const override { return showAs; }
  void ShowTree(bool tree) override { treeShown = tree; }
  void ShowFileContent(const std::string& text) override { content = text; }
  void ClearTree() override {
    nodes.clear();
    expandable.clear();
    expanded.clear();
    selected = -1;
  }
  // The unnamed int argument is ignored; only id and text are kept.
  void AddNode(int id, int, const std::string& text) override {
    nodes[id] = text;
    expandable[id] = true;
  }
  void SetExpandable(int id, bool on) override { expandable[id] = on; }
  void SelectNode(int id) override { selected = id; }
  void ExpandNode(int id) override { expanded.insert(id); }
  void ScrollTreeToTop() override {}
  int SelectedNode() const override { return selected; }
  int ExpandingNode() const override { return expanding; }
  void ShowValueNode(const std::string& text) override { valueNode = text; }
  void ShowRows(const std::string& text) override { rows = text; }
  void SetSublevelItems(const std::vector<std::string>&) override {}
  int SublevelIndex() const override { return sublevel; }
  void SelectSublevel(int index) override { sublevel = index; }
  // Refilling the list selects its first item, as a refilled combo box would.
  void SetRecordOnItems(const std::vector<std::string>& items) override {
    recordOnItems = items;
    recordOn = 0;
  }
  int RecordOnIndex() const override { return recordOn; }
  void SelectRecordOn(int index) override { recordOn = index; }
  bool KeepCharRefsChecked() const override { return keepCharRefs; }
  void CheckKeepCharRefs(bool checked) override { keepCharRefs = checked; }
  // Copies every cell, so grid row 0 is the header row the view produced.
  void ShowPreview(const TSourcePreviewTable& table) override {
    grid.assign(table.RowCount(), {});
    for (int r = 0; r < table.RowCount(); ++r)
      for (int c = 0; c < table.ColCount(); ++c) grid[r].push_back(table.Cell(r, c));
  }
  // A fixed character width of 8, so any width the view derives from it is the same on every run.
  int CharWidth() const override { return 8; }
  void ShowBusy(const std::string& text) override {
    busy = text;
    if (!text.empty()) busyShown.push_back(text);
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ReportError(const std::string& text) override { errors.push_back(text); }
  // Only queues the call; nothing runs until RunPosted, so the worker's result reaches the view on
  // the test thread.
  void Post(std::function<void()> call) override {
    std::lock_guard guard(lock);
    posted.push_back(std::move(call));
  }

  // Runs what the worker posted once the view has its result.
  void RunPosted(TXmlSourceView& view) {
    // Each poll swaps the queue out under the lock and runs the calls outside it, so a call that
    // posts again cannot deadlock. Polling ends once the view has stopped loading and that poll
    // ran at least one call; if WaitUntil gives up, the assertion fails.
    ASSERT_TRUE(WaitUntil([&] {
      std::deque<std::function<void()>> calls;
      {
        std::lock_guard guard(lock);
        calls.swap(posted);
      }
      for (auto& call : calls) call();
      return !view.Loading() && !calls.empty();
    })) << "the file was never read";
  }
};

class XmlSourceViewTest : public ::testing::Test {
protected:
  // The view owns the controls; the raw pointer stays valid while view lives.
  XmlSourceViewTest() {
    auto owned = std::make_unique<TFakeControls>();
    controls = owned.get();
    view = std::make_unique<TXmlSourceView>(std::move(owned));
    // Counts each change the view reports to the wizard.
    view->SetChangeNotice([this](TDataConvertView&) { ++changes; });
  }

  // The user picks the file in the box.
  void UserLoads(const std::string& path) {
    controls->fileText = path;
    view->Fire("edtDataFile", "OnChange");
    // Drains the worker's posted calls, so the file is read and applied when this returns.
    controls->RunPosted(*view);
  }
  void UserSelects(const std::string& text) {
    // A text with no node gives -1, which is then fired as the selection.
    controls->selected = NodeOf(text);
    view->Fire("tvNodes", "OnChange");
  }
  void UserOpens(const std::string& text) {
    controls->expanding = NodeOf(text);
    view->Fire("tvNodes", "OnExpanding");
  }
  void UserChoosesSublevel(int n) {
    controls->sublevel = n - 1;
    view->Fire("cbbSubLevel", "OnChange");
  }
  void UserChoosesRecordOn(const std::string& path) {
    const auto& items = controls->recordOnItems;
    // A path not in the list gives items.size(), an index past the end.
    controls->recordOn = static_cast<int>(std::find(items.begin(), items.end(), path) - items.begin());
    view->Fire("cbbRecordOn", "OnChange");
  }
  // A stored session put on the page with its events off, as the controller loads it.
  void LoadStored(const std::string& file, const std::string& path, int sublevel, const std::string& recordOn) {
    // Events stay off for the scope of quiet, so these setters do not raise change notices; the
    // stored-session test checks changes stays 0.
    const TEventsDisabled quiet(view.get());
    view->SetFileName(file);
    view->SetRecordPath(path);
    view->SetSublevel(sublevel);
    view->SetRecordOn(recordOn);
  }
  // Returns the first node with that text in id order.
  int NodeOf(const std::string& text) const {
    for (const auto& [id, nodeText] : controls->nodes)
      if (nodeText == text) return id;
    return -1;
  }
  // at() throws std::out_of_range if nothing is selected.
  std::string SelectedText() const { return controls->nodes.at(controls->selected); }

  TempDir dir;
  TFakeControls* controls;
  std::unique_ptr<TXmlSourceView> view;
  int changes = 0;
};

// The check box shows the rows with character references kept as written; a stored
// session's choice shows at once.
TEST_F(XmlSourceViewTest, KeepingCharacterReferencesShowsThemAsWritten) {
  const std::string file = dir.Write("refs.xml", "<orders><order><customer>caf&#233;</customer></order></orders>");
  UserLoads(file);
  // A header row plus the one order; column 0 is the row number, and the order has no id, so
  // customer comes next.
  ASSERT_EQ(controls->grid.size(), 2u);
  EXPECT_EQ(controls->grid[1], (std::vector<std::string>{"1", "caf\u00e9"}));
  // Only the changes the click adds are compared.
  const int before = changes;
  controls->keepCharRefs = true;
  view->Fire("chkKeepCharRefs", "OnClick");
  EXPECT_TRUE(view->KeepCharRefs());
  EXPECT_EQ(controls->grid[1], (std::vector<std::string>{"1", "caf&#233;"}));
  EXPECT_GT(changes, before) << "the wizard hears of the choice";
  // Setting the choice from code updates the box and the grid too.
  view->SetKeepCharRefs(false);
  EXPECT_FALSE(controls->keepCharRefs);
  EXPECT_EQ(controls->grid[1], (std::vector<std::string>{"1", "caf\u00e9"}));
}

TEST_F(XmlSourceViewTest, ARootOfOnlyOrdersOpensWithTheOrderNodeSelected) {
  UserLoads(dir.Write("orders.xml", kOrders));
  EXPECT_EQ(controls->nodes.at(view->Tree().Top()), "<orders>");
  // The root holds only order elements, so the view opens the root and selects order as the
  // record.
  EXPECT_TRUE(controls->expanded.count(view->Tree().Top()));
  EXPECT_EQ(SelectedText(), "<order>");
  EXPECT_EQ(view->RecordPath(), "<orders>|<order>");
  EXPECT_EQ(controls->valueNode, "<order>");
  EXPECT_EQ(controls->rows, "2 Rows");
  ASSERT_EQ(controls->grid.size(), 3u);
  EXPECT_EQ(controls->grid[0], (std::vector<std::string>{"", "id", "customer"}));
  // Columns are the row number, the id attribute and customer; row 2 is the second order.
  EXPECT_EQ(controls->grid[2], (std::vector<std::string>{"2", "2", "Bob"}));
  EXPECT_NE(controls->content.find("<orders>"), std::string::npos);
  // The busy text names the file and its size, here the length of kOrders, and is cleared once
  // reading ends.
  EXPECT_EQ(controls->busyShown, std::vector<std::string>{"Reading orders.xml (" + std::to_string(std::string(kOrders).size()) + " bytes) ..."});
  EXPECT_EQ(controls->busy, "");
  EXPECT_GT(changes, 0) << "the wizard hears of the chosen records";
}

// The page opens on the elements that repeat most under one parent, the nodes along their
// path opened; a header beside them does not keep it on the root.
TEST_F(XmlSourceViewTest, AHeaderBesideTheItemsOpensWithTheRepeatingItemsSelected) {
  UserLoads(dir.Write("doc.xml", kHeaderAndItems));
  EXPECT_EQ(SelectedText(), "<item>");
  EXPECT_EQ(view->RecordPath(), "<doc>|<items>|<item>");
  EXPECT_EQ(controls->rows, "2 Rows");
  // Only the path down to item is opened; header's children are not fetched yet.
  EXPECT_EQ(controls->nodes.size(), 5u) << "doc, header, items, item, name";

  // Opening a node the first time fetches its children and selects it.
  UserOpens("<header>");
  EXPECT_EQ(SelectedText(), "<header>");
  EXPECT_GE(NodeOf("<title>"), 0);
  UserSelects("<doc>");
  // Selecting the root makes the path just <doc>.
  EXPECT_EQ(view->RecordPath(), "<doc>");
  EXPECT_EQ(controls->rows, "0 Rows") << "the root holds no value of its own";

  // A value element has nothing to offer and loses its expand mark.
  UserOpens("<name>");
  // name holds only text, so opening it finds no elements.
  EXPECT_FALSE(controls->expandable.at(NodeOf("<name>")));
  EXPECT_TRUE(controls->expandable.at(NodeOf("<item>")));
}

TEST_F(XmlSourceViewTest, RecordOnOffersTheRepeatedLinesAndMultipliesTheRows) {
  UserLoads(dir.Write("orders.xml", kOrders));
  // At sublevel 1 only the empty choice is offered.
  EXPECT_EQ(controls->recordOnItems, std::vector<std::string>{""});
  UserChoosesSublevel(2);
  EXPECT_EQ(controls->recordOnItems, (std::vector<std::string>{"", "lines/line"}));
  EXPECT_EQ(controls->rows, "2 Rows");
  UserChoosesRecordOn("lines/line");
  EXPECT_EQ(view->RecordOn(), "lines/line");
  // One row per line: 2 orders with 2 lines each give 4 rows, each repeating its order's id and
  // customer.
  EXPECT_EQ(controls->rows, "4 Rows");
  EXPECT_EQ(controls->grid[0], (std::vector<std::string>{"", "id", "customer", "lines/line/sku", "lines/line/qty"}));
  // Row 2 is order 1's second line.
  EXPECT_EQ(controls->grid[2], (std::vector<std::string>{"2", "1", "Ann", "B", "5"}));
  // A new node starts again without a record-on path.
  UserSelects("<orders>");
  EXPECT_EQ(view->RecordOn(), "");
  // With the orders root as the record there is one row.
  EXPECT_EQ(controls->rows, "1 Rows");
}

TEST_F(XmlSourceViewTest, AStoredSessionIsPutOnThePageWithoutReportingAChange) {
  const std::string file = dir.Write("orders.xml", kOrders);
  // Sublevel 2 and lines/line are the settings that gave 4 rows in the record-on test.
  LoadStored(file, "<orders>|<order>", 2, "lines/line");
  // Until the file is read, the page gives back what it was given.
  EXPECT_EQ(view->RecordPath(), "<orders>|<order>");
  EXPECT_EQ(view->RecordOn(), "lines/line");
  controls->RunPosted(*view);
  EXPECT_EQ(view->RecordPath(), "<orders>|<order>");
  EXPECT_EQ(view->Sublevel(), 2);
  EXPECT_EQ(view->RecordOn(), "lines/line");
  // After the read, the stored settings are applied to the tree with no message and no change
  // notice.
  EXPECT_EQ(controls->rows, "4 Rows");
  EXPECT_TRUE(controls->messages.empty());
  EXPECT_EQ(changes, 0);
}

TEST_F(XmlSourceViewTest, AStoredSessionThatDoesNotFitTheFileIsTold) {
  struct Case {
    const char* path;
    int sublevel;
    const char* recordOn;
    std::vector<std::string> messages;
  };
  const std::string file = dir.Write("orders.xml", kOrders);
  for (const Case& c : {
           // Each case fails at one stored step: an element that is absent, a name without
           // brackets (named with them in the message), a sublevel too deep, and a record-on not
           // offered at sublevel 1. Each gives exactly one message.
           Case{"<orders>|<order>|<invoice>", 1, "", {"Node: \"<invoice>\" does not exist."}},
           Case{"<orders>|shipment", 1, "", {"Node: \"<shipment>\" does not exist."}},
           Case{"<orders>|<order>", 11, "", {"Can not set SubLevel to \"11\"."}},
           Case{"<orders>|<order>", 1, "lines/line", {"Can not set Record On \"lines/line\"."}},
       }) {
    // The same view is reused, so each load replaces the one before.
    controls->messages.clear();
    LoadStored(file, c.path, c.sublevel, c.recordOn);
    controls->RunPosted(*view);
    EXPECT_EQ(controls->messages, c.messages) << c.path;
    EXPECT_EQ(view->RecordPath(), c.path) << "the stored path stays the record path";
  }
}

TEST_F(XmlSourceViewTest, AMissingFileIsToldAndTheBoxGetsTheFocus) {
  controls->fileText = dir.Path("none.xml");
  // The missing file is told at once on the event, so no worker runs and nothing is posted.
  view->Fire("edtDataFile", "OnChange");
  EXPECT_EQ(controls->messages, std::vector<std::string>{"Xml File: \"" + dir.Path("none.xml") + "\" does not exist."});
  EXPECT_EQ(controls->focusFile, 1);
  EXPECT_FALSE(view->Loading());
}

TEST_F(XmlSourceViewTest, AFileThatIsNoXmlGoesToTheErrorReport) {
  UserLoads(dir.Write("notes.xml", "just some words"));
  ASSERT_EQ(controls->errors.size(), 1u);
  // A file that is not XML goes to ReportError, not ShowMessage, and the report names the file.
  EXPECT_NE(controls->errors[0].find("notes.xml"), std::string::npos) << controls->errors[0];
  // The busy text is cleared after a failed read too.
  EXPECT_EQ(controls->busy, "");
}

TEST_F(XmlSourceViewTest, TheCheckWantsAFileOnlyWhenTheBoxIsOn) {
  // With an empty box the check fails, tells the user and gives the box the focus.
  EXPECT_FALSE(view->Check());
  EXPECT_EQ(controls->messages, std::vector<std::string>{"Please select data file."});
  EXPECT_EQ(controls->focusFile, 1);
  view->SetFileEnabled(false);  // N To 1: the folder's first file
  EXPECT_TRUE(view->Check());
}

TEST_F(XmlSourceViewTest, ASecondLoadOfTheUnchangedFileIsNotParsedAgain) {
  const std::string file = dir.Write("orders.xml", kOrders);
  UserLoads(file);
  // The global cache's document for the file, kept to compare with what the second load leaves
  // there.
  const auto parsed = TXmlDocCache::Global().GetDocument(file);
  UserLoads(file);
  // The same document after the second load means the unchanged file was not parsed again.
  EXPECT_EQ(TXmlDocCache::Global().GetDocument(file), parsed);
  EXPECT_EQ(controls->rows, "2 Rows");
}

TEST_F(XmlSourceViewTest, ShowAsFileShowsTheContentInsteadOfTheTree) {
  controls->showAs = "File";
  // Choosing File shows the raw content; choosing Struct shows the tree again.
  view->Fire("cbbShowAs", "OnChange");
  EXPECT_FALSE(controls->treeShown);
  controls->showAs = "Struct";
  view->Fire("cbbShowAs", "OnChange");
  EXPECT_TRUE(controls->treeShown);
}

}  // namespace
}  // namespace pentra
