// The wizard's pages and steps for each kind, and what Next, Back and closing a page do,
// on pages that record what the flow asks of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "app/Error.h"
#include "app/RttiUtil.h"
#include "session/FolderChoiceOptions.h"
#include "wizard/ConvertUIPackage.h"
#include "wizard/ViewConfiguration.h"
#include "wizard/WizardFlow.h"
#include "wizard/WizardObjectFactory.h"

namespace pentra {
namespace {

using testing::SessionFixture;

// Builds the convert type from its key; an empty store keeps the source store type that
// CreateFromTypeKey gave, so only the single-XML cases choose File or Url.
TConvertTypeOptions TypeOf(const std::string& key, const std::string& store = "") {
  TConvertTypeOptions type = TConvertTypeOptions::CreateFromTypeKey(key);
  if (!store.empty()) type.SourceStoreType = store;
  return type;
}

// Each case pairs a kind with the role of every page and the steps every page shows. Page and step
// counts match case by case: File has 4 roles and 1+3 steps, Url 5 roles and 2+3 steps, and XmlSet
// 5 roles and 2+3 steps.
TEST(WizardPlanTest, PagesAndStepsOfEachKind) {
  struct Case {
    TConvertTypeOptions type;
    std::vector<std::string> roles;
    std::vector<TWizardStep> steps;
  };
  const std::vector<TWizardStep> tail = {{"Target", "Set Target"}, {"Summary", "Summary"}, {"Convert", "Convert Data"}};
  // head is taken by value and tail appended to it, so tail stays the same for every case.
  const auto with = [&tail](std::vector<TWizardStep> head) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const Case cases[] = {
      {TypeOf("XmlToTable", "File"), {"Source", "Dest", "Summary", "Convert"}, with({{"Source", "Open Source"}})},
      {TypeOf("XmlToTable", "Url"),
       {"Url", "Source", "Dest", "Summary", "Convert"},
       with({{"Url", "Open Url"}, {"Source", "Config Source"}})},
      {TypeOf("XmlSetToTable"),
       {"SourceSet", "SourceFirst", "Dest", "Summary", "Convert"},
       with({{"Open Source", "Open Source Set"}, {"Source Config", "Config Source"}})},
  };
  // Streaming TypeText after each expectation names the kind whose plan failed.
  for (const Case& c : cases) {
    const TWizardPlan plan = PlanWizard(c.type);
    std::vector<std::string> roles;
    for (const TWizardPageInfo& page : plan.Pages) roles.push_back(page.Role);
    EXPECT_EQ(roles, c.roles) << c.type.TypeText();
    EXPECT_EQ(plan.Steps, c.steps) << c.type.TypeText();
  }
  // The set-to-set kind has no plan, and planning it throws Error.
  EXPECT_THROW(PlanWizard(TypeOf("XmlSetToTableSet")), Error);
}

// The class depends on item type and role together. XmlSet's first-file page uses the same dialog
// as a single Xml source, while its set page is a folder dialog, and Table and File items get
// different summary dialogs.
TEST(WizardPlanTest, PageClassesByItemTypeAndRole) {
  struct Case {
    const char* itemType;
    const char* role;
    const char* className;
  };
  for (const Case& c : {Case{"Xml", "Source", "OpenXmlDlg"}, Case{"XmlSet", "SourceFirst", "OpenXmlDlg"},
                        Case{"XmlSet", "SourceSet", "OpenFolderDlg"}, Case{"Xml", "Url", "OpenUrlDlg"},
                        Case{"Table", "Dest", "SetTableDlg"}, Case{"Table", "Summary", "PreviewSummaryDlg"},
                        Case{"File", "Summary", "SimpleSummaryDlg"}, Case{"XmlSet", "Convert", "OutputAllDlg"},
                        Case{"Xml", "Convert", "OutputDlg"}}) {
    EXPECT_EQ(TWizardObjectFactory::WizardDialogClass(c.itemType, c.role), c.className) << c.itemType << "/" << c.role;
  }
  // An unknown item type must throw Error with a message that names both halves of the pair;
  // reaching ADD_FAILURE means the call returned.
  try {
    TWizardObjectFactory::WizardDialogClass("Json", "Source");
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.Message(), "Error ItemType/DlgType: Json/Source");
  }
}

// A page that records what it was asked.
class TRecordingPage : public TWizardPageWindow {
public:
  // events is held by reference, so the vector passed in must outlive the page; in the fixture it
  // is the events member.
  TRecordingPage(std::string name, std::vector<std::string>& events) : name_(std::move(name)), events_(events) {}
  // onShow runs after the page is marked visible and the event logged, so a hook sees what the
  // flow set up just before showing this page.
  void ShowPage() override {
    visible = true;
    events_.push_back("show " + name_);
    if (onShow) onShow();
  }
  void HidePage() override {
    visible = false;
    events_.push_back("hide " + name_);
  }
  // Logs first and then calls the flow with this page's index, as a window closing its frame
  // would. flow stays null until Build wires it, so a page closed before then only logs.
  void ClosePage() override {
    visible = false;
    events_.push_back("close " + name_);
    if (flow) flow->PageClosed(index);  // the window reports its own closing
  }
  // Keeps only the count and this page's caption; position must be a valid index into steps.
  void SetSteps(const std::vector<TWizardStep>& steps, int position) override {
    stepCount = static_cast<int>(steps.size());
    caption = steps[position].Caption;
  }
  void SetBackVisible(bool visible) override { back = visible; }
  void ShowSession(const TConvertSession& session) override { summary = session.GetDescription(); }
  void ShowUrl(const std::string& url_, const std::string& file) override { shownUrl = url_ + " -> " + file; }
  void SetRunning() override { events_.push_back("running"); }
  void SetFinished() override { events_.push_back("finished"); }
  // Stands in for a download: it always returns the fixed address but accepts only once a test has
  // set urlFile, so until then the flow sees a refusal.
  bool AcceptUrl(std::string& file, std::string& url) override {
    file = urlFile;
    url = "https://example.com/books.xml";
    return !urlFile.empty();
  }
  // The flow reads a page's place and moves the next page there through these two calls.
  TWindowPlace Place() const override { return place; }
  void SetPlace(const TWindowPlace& to) override { place = to; }

  // Public so tests can read what the flow did and preset urlFile, place and onShow before acting.
  bool visible = false;
  // Starts true, so only a page the flow explicitly told to hide Back reads false.
  bool back = true;
  int stepCount = 0;
  std::string caption;
  std::string summary;
  std::string urlFile;
  std::string shownUrl;
  TWindowPlace place;
  std::function<void()> onShow;
  // Set by Build once the flow exists, because the flow is built from the windows first.
  TConvertWizardFlow* flow = nullptr;
  int index = 0;

private:
  std::string name_;
  std::vector<std::string>& events_;
};

// The set-table page's controller; its check passes while destValid is set, and showing a
// session fails while destLoadFails is set.
bool destValid = true;
// The controller comes from a creator that takes no test state, so tests steer it through these
// two globals; SetUp resets both before each test.
bool destLoadFails = false;
// Validate decides whether Next leaves the set-table page, and LoadSessionOptions runs when a
// stored session is put on the pages.
class TCheckedDestController : public TDestController {
public:
  bool Validate() override { return destValid; }
  void LoadSessionOptions() override {
    if (destLoadFails) throw Error("the saved columns are not in the file");
  }
};

class WizardFlowTest : public ::testing::Test {
protected:
  // Registered once for the suite: whatever asks TRttiUtil for the table controller by this class
  // name gets a TCheckedDestController.
  static void SetUpTestSuite() {
    TRttiUtil::RegisterCreator("UTableDestController.TTableDestController",
                               [](TObject*) -> std::unique_ptr<TObject> { return std::make_unique<TCheckedDestController>(); });
  }
  // Resets the globals so a failing check or load set by one test does not carry into the next.
  void SetUp() override {
    destValid = true;
    destLoadFails = false;
  }

  // A wizard of the kind whose pages all exist, except those named in missing.
  void Build(const TConvertTypeOptions& type, const std::vector<int>& missing = {}) {
    // The order follows the dependencies: session and package come from the type, and the
    // configuration needs the factory, session and package and is built before the flow is given
    // it.
    session = fixture.factory->NewSession(type);
    factory = std::make_unique<TWizardObjectFactory>(*fixture.factory);
    package = factory->NewConvertUIPackage(type);
    configuration = std::make_unique<TConvertSessionViewConfiguration>(*factory, *session, *package);
    configuration->Build();
    // One recording page per planned page, named by its role; that name is what every logged event
    // carries.
    const TWizardPlan plan = PlanWizard(type);
    std::vector<TWizardPageWindow*> windows;
    std::vector<std::string> reasons;
    for (size_t i = 0; i < plan.Pages.size(); ++i) {
      pages.push_back(std::make_unique<TRecordingPage>(plan.Pages[i].Role, events));
      // An index listed in missing gets a null window plus the reason the flow is to report for
      // it; present pages get an empty reason.
      const bool absent = std::find(missing.begin(), missing.end(), static_cast<int>(i)) != missing.end();
      windows.push_back(absent ? nullptr : pages.back().get());
      reasons.push_back(absent ? "Can not find class type: UOpenXmlDlg.TOpenXmlDlg" : "");
    }
    // windows and reasons line up with plan.Pages index for index.
    flow = std::make_unique<TConvertWizardFlow>(plan, windows, reasons, *session, *configuration);
    flow->SetMessageHandler([this](const std::string& text) { messages.push_back(text); });
    flow->SetEndHandler([this] { ++ends; });
    for (size_t i = 0; i < pages.size(); ++i) {
      pages[i]->flow = flow.get();
      pages[i]->index = static_cast<int>(i);
    }
    // Called last, once every page knows its flow and index; this call hands the pages their steps
    // and Back state, as the first test checks.
    flow->SetUpPages();
  }
  // The index is not checked; it must be below pages.size().
  TRecordingPage& Page(int i) { return *pages[i]; }

  SessionFixture fixture;
  std::unique_ptr<TConvertSession> session;
  std::unique_ptr<TWizardObjectFactory> factory;
  std::unique_ptr<TConvertUIPackage> package;
  std::unique_ptr<TConvertSessionViewConfiguration> configuration;
  std::vector<std::unique_ptr<TRecordingPage>> pages;
  std::unique_ptr<TConvertWizardFlow> flow;
  std::vector<std::string> events;
  std::vector<std::string> messages;
  int ends = 0;
};

TEST_F(WizardFlowTest, EveryPageShowsAllStepsAndOnlyTheFirstHasNoBack) {
  for (const TConvertTypeOptions& type : {TypeOf("XmlToTable", "File"), TypeOf("XmlToTable", "Url"), TypeOf("XmlSetToTable")}) {
    // Build appends to pages, so without clearing, a later kind would read the earlier kind's
    // pages at the same indexes.
    pages.clear();
    Build(type);
    const TWizardPlan& plan = flow->Plan();
    for (size_t i = 0; i < pages.size(); ++i) {
      EXPECT_EQ(Page(i).stepCount, static_cast<int>(plan.Steps.size()));
      // Page i shows step i's caption, which holds because every planned kind pairs pages and
      // steps one for one.
      EXPECT_EQ(Page(i).caption, plan.Steps[i].Caption);
      EXPECT_EQ(Page(i).back, i > 0) << type.TypeText() << " page " << i;
    }
  }
}

TEST_F(WizardFlowTest, NextWalksTheOneToOnePagesAndBackReturns) {
  Build(TypeOf("XmlToTable", "Url"));
  ASSERT_TRUE(flow->StartNew());
  EXPECT_TRUE(Page(0).visible);
  // The first Next is refused because AcceptUrl reports no file while urlFile is empty.
  flow->Next(0);  // no file downloaded yet: the URL page stays
  EXPECT_TRUE(Page(0).visible);
  Page(0).urlFile = fixture.WriteBooksXml();
  flow->Next(0);
  EXPECT_TRUE(Page(1).visible);
  EXPECT_FALSE(Page(0).visible);
  // Accepting the URL page stores the address as the source's url parameter before the source page
  // shows.
  EXPECT_EQ(session->SourceSet().SourceOptions().GetSourceParam("url"), "https://example.com/books.xml");
  flow->Back(1);
  EXPECT_TRUE(Page(0).visible);
  EXPECT_FALSE(Page(1).visible);
  flow->Next(0);
  flow->Next(1);
  // Current is zero-based: in the Url kind, index 2 is the Dest page after Url and Source.
  EXPECT_EQ(flow->Current(), 2);
  EXPECT_TRUE(Page(2).visible);
}

TEST_F(WizardFlowTest, AFailingSetTableCheckKeepsThePageAndTheSummaryUntouched) {
  Build(TypeOf("XmlToTable", "File"));
  flow->StartNew();
  flow->Next(0);
  destValid = false;
  // With the check failing, Next keeps page 1 showing and never hands the session to the summary
  // page, so its summary stays empty.
  flow->Next(1);
  EXPECT_TRUE(Page(1).visible);
  EXPECT_FALSE(Page(2).visible);
  EXPECT_TRUE(Page(2).summary.empty());

  destValid = true;
  flow->Next(1);
  EXPECT_TRUE(Page(2).visible);
  EXPECT_FALSE(Page(1).visible);
  // rfind with position 0 tests that the summary starts with "From : ".
  EXPECT_EQ(Page(2).summary.rfind("From : ", 0), 0u);
}

TEST_F(WizardFlowTest, NextOnTheSummaryShowsTheRunPageAndRuns) {
  Build(TypeOf("XmlToTable", "File"));
  flow->StartNew();
  flow->Next(0);
  flow->Next(1);
  // Cleared so only the events of the Next on the summary are compared.
  events.clear();
  flow->Next(2);
  // The run page shows before the summary hides, and finished is already logged when Next returns.
  EXPECT_EQ(events, (std::vector<std::string>{"show Convert", "hide Summary", "running", "finished"}));
}

TEST_F(WizardFlowTest, ClosingAnyPageClosesEveryOtherOnceAndEndsTheWizard) {
  Build(TypeOf("XmlToTable", "File"));
  flow->StartNew();
  flow->Next(0);
  events.clear();
  Page(1).ClosePage();  // the frame of the set-table page
  // The page being closed logs first; the flow then closes the others in page order and skips the
  // one already closed.
  EXPECT_EQ(events, (std::vector<std::string>{"close Dest", "close Source", "close Summary", "close Convert"}));
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(flow->Ended());
  // A close reported after the wizard ended does not call the end handler again.
  flow->PageClosed(3);
  EXPECT_EQ(ends, 1);
}

TEST_F(WizardFlowTest, ALoadedSessionStartsAtTheSummaryWithItsDescription) {
  Build(TypeOf("XmlToTable", "File"));
  const std::string file = fixture.dir.Path("books.xif");
  // The fixture's books session is saved and loaded into the wizard's own session, which is what
  // StartLoaded puts on the pages.
  fixture.NewBooksSession()->SaveToFile(file);
  session->LoadFromFile(file);
  ASSERT_TRUE(flow->StartLoaded());
  EXPECT_EQ(flow->Current(), 2);
  EXPECT_TRUE(Page(2).visible);
  EXPECT_FALSE(Page(0).visible);
  // The description's two lines are joined by CR LF.
  EXPECT_EQ(Page(2).summary, "From : " + fixture.dir.Path("books.xml") + "\r\nTo : DB: " + fixture.dir.Path("books.db") +
                                 ", Table: books");
}

TEST_F(WizardFlowTest, ASessionThePagesCannotShowStopsTheWizardWithTheMessage) {
  Build(TypeOf("XmlToTable", "File"));
  destLoadFails = true;
  // LoadSessionOptions throws, so StartLoaded fails, reports one fixed message instead of the
  // error text, and leaves no page current (-1).
  EXPECT_FALSE(flow->StartLoaded());
  EXPECT_EQ(messages, std::vector<std::string>{"Can not load session"});
  EXPECT_EQ(flow->Current(), -1);
  EXPECT_FALSE(Page(2).visible);
}

// All pages share one place: the first opens at the remembered one, each next page where the
// one before stood (the user moved and resized it), and the wizard's end remembers it.
TEST_F(WizardFlowTest, ThePagesShareOnePlaceThatIsRemembered) {
  // store and memory outlive the first flow, so the second Build below reads what the first one's
  // end wrote.
  TIniRegistryStore store(fixture.dir.Path("places.ini"));
  TWindowPlaceMemory memory(store, "Wizard");
  // The place used when memory holds none: centred, at the flow's default size.
  const TWindowPlace defaults{TWindowPlace::kCentred, TWindowPlace::kCentred, TConvertWizardFlow::kDefaultWidth,
                              TConvertWizardFlow::kDefaultHeight};
  const TWindowPlace moved{40, 30, 900, 700};
  Build(TypeOf("XmlToTable", "File"));
  flow->SetPlaceMemory(&memory);
  ASSERT_TRUE(flow->StartNew());
  EXPECT_EQ(Page(0).place, defaults);
  // Stands for the user moving and resizing the first page before pressing Next.
  Page(0).place = moved;
  flow->Next(0);
  EXPECT_EQ(Page(1).place, moved);
  flow->Back(1);
  EXPECT_EQ(Page(0).place, moved);
  flow->Next(0);
  Page(1).ClosePage();

  // Fresh pages and a new flow; only the place memory carries over.
  pages.clear();
  Build(TypeOf("XmlToTable", "File"));
  flow->SetPlaceMemory(&memory);
  ASSERT_TRUE(flow->StartNew());
  EXPECT_EQ(Page(0).place, moved);
}

TEST_F(WizardFlowTest, ALoadedUrlSessionStartsAtItsUrlPageWithTheAddressAndFile) {
  Build(TypeOf("XmlToTable", "Url"));
  auto& source = session->SourceSet().SourceOptions();
  source.SetSourceFile(fixture.WriteBooksXml());
  source.SetSourceParam("Url", "https://example.com/books.xml");
  ASSERT_TRUE(flow->StartLoaded());
  // A stored Url session opens at the URL page, index 0, showing the address and the downloaded
  // file.
  EXPECT_EQ(flow->Current(), 0);
  EXPECT_EQ(Page(0).shownUrl, "https://example.com/books.xml -> " + fixture.dir.Path("books.xml"));
}

TEST_F(WizardFlowTest, AMissingPageIsToldAndTheWizardStaysWhereItIs) {
  // Pages 0 and 1 of the File kind get null windows.
  Build(TypeOf("XmlToTable", "File"), {0, 1});
  EXPECT_FALSE(flow->StartNew());
  ASSERT_EQ(messages.size(), 1u);
  // The message names the missing page by its role and adds its reason on a new line.
  EXPECT_EQ(messages[0], "The page \"Source\" is not part of this version of the program.\n"
                         "Can not find class type: UOpenXmlDlg.TOpenXmlDlg");
  // A loaded session still opens at its summary; Back to the missing page keeps it there.
  ASSERT_TRUE(flow->StartLoaded());
  // Back from the summary leads to missing page 1: the summary stays shown and a second message is
  // added.
  flow->Back(2);
  EXPECT_TRUE(Page(2).visible);
  EXPECT_EQ(messages.size(), 2u);
}

TEST_F(WizardFlowTest, NextOnTheFolderPagePointsTheSourceAtTheFirstFileBeforeShowingIt) {
  Build(TypeOf("XmlSetToTable"));
  const std::string folder = fixture.dir.Path("inbox");
  fixture.WriteBooksXml("inbox/a.xml");
  fixture.WriteBooksXml("inbox/b.xml");
  // Reference dynamic_casts throw std::bad_cast if the set kind's source set or its choice is of
  // another type, so the test stops there instead of using a wrong object.
  auto& set = dynamic_cast<TNItemSourceSetOptions&>(session->SourceSet());
  auto& choice = dynamic_cast<TFolderChoiceOptions&>(set.ChoiceOptions());
  choice.DataFolder = folder;
  // Scanning the folder first gives the choice a first file for the flow to point the source at.
  choice.Scan();
  std::string shownWith;
  // Records the source path at the moment page 1 is shown, so the check below proves the source
  // was set before the page appeared.
  Page(1).onShow = [&] { shownWith = session->SourceSet().SourceOptions().GetSourcePath(); };
  flow->StartNew();
  flow->Next(0);
  EXPECT_EQ(flow->Current(), 1);
  EXPECT_EQ(shownWith, choice.GetFirstFile());
  EXPECT_FALSE(shownWith.empty());
}

}  // namespace
}  // namespace pentra
