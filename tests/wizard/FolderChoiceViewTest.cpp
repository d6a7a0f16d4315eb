// The folder page without its window: the enabling rules, the scan on "Preview" with its
// labels and hint, and the checks of the page with their messages.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include "TempDir.h"
#include "WaitUntil.h"
#include "wizard/FolderChoiceView.h"

namespace pentra {
namespace {

using testing::TempDir;
using testing::WaitUntil;

// Stands in for the page's window. Each setter stores into a public field the tests read, and each
// getter returns a field the tests set before firing an event.
class TFakeFolderControls : public TFolderChoiceControls {
public:
  std::string dataFolder, filter, moveToFolder;
  std::vector<std::string> filterItems;
  bool recursive = false, fileNameAsColumn = false, withoutExt = false, moveFiles = false;
  bool withoutExtEnabled = true, moveToEnabled = true, previewEnabled = true;
  // Starting texts differ from anything the view writes, so a test can tell whether the view wrote
  // them.
  std::string fileCount = "Files:", firstFile = "First File: ";
  std::string hint;
  int hintMs = 0;
  int focusFolder = 0, focusMoveTo = 0;
  std::vector<std::string> messages;
  // Guards posted only, since Post may run on the scan's worker thread while the test thread
  // drains the queue.
  std::mutex lock;
  std::deque<std::function<void()>> posted;

  std::string DataFolder() const override { return dataFolder; }
  void SetDataFolder(const std::string& folder) override { dataFolder = folder; }
  void FocusDataFolder() override { ++focusFolder; }
  void SetFilterItems(const std::vector<std::string>& items) override { filterItems = items; }
  std::string Filter() const override { return filter; }
  void SetFilter(const std::string& text) override { filter = text; }
  bool Recursive() const override { return recursive; }
  void SetRecursive(bool on) override { recursive = on; }
  bool FileNameAsColumn() const override { return fileNameAsColumn; }
  void SetFileNameAsColumn(bool on) override { fileNameAsColumn = on; }
  bool WithoutExt() const override { return withoutExt; }
  void SetWithoutExt(bool on) override { withoutExt = on; }
  void EnableWithoutExt(bool enabled) override { withoutExtEnabled = enabled; }
  bool MoveFiles() const override { return moveFiles; }
  void SetMoveFiles(bool on) override { moveFiles = on; }
  std::string MoveToFolder() const override { return moveToFolder; }
  void SetMoveToFolder(const std::string& folder) override { moveToFolder = folder; }
  void EnableMoveToFolder(bool enabled) override { moveToEnabled = enabled; }
  void FocusMoveToFolder() override { ++focusMoveTo; }
  void EnablePreview(bool enabled) override { previewEnabled = enabled; }
  void ShowFileCount(const std::string& text) override { fileCount = text; }
  void ShowFirstFile(const std::string& text) override { firstFile = text; }
  void ShowPreviewHint(const std::string& text, int ms) override {
    hint = text;
    hintMs = ms;
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void Post(std::function<void()> call) override {
    std::lock_guard guard(lock);
    posted.push_back(std::move(call));
  }
  // Runs the worker's announcement once it came.
  void RunPosted() {
    // The queue is swapped out under the lock and its calls run after the lock is released, so a
    // call that posts again cannot block. The predicate is true once any call ran.
    ASSERT_TRUE(WaitUntil([&] {
      std::deque<std::function<void()>> calls;
      {
        std::lock_guard guard(lock);
        calls.swap(posted);
      }
      for (auto& call : calls) call();
      return !calls.empty();
    })) << "the scan never ended";
  }
};

class FolderChoiceViewTest : public ::testing::Test {
protected:
  FolderChoiceViewTest() {
    auto owned = std::make_unique<TFakeFolderControls>();
    controls = owned.get();
    // The view owns the controls; the raw pointer stays valid as long as view lives.
    view = std::make_unique<TFolderChoiceView>(std::move(owned));
    view->SetChangeNotice([this](TDataConvertView&) { ++changes; });
  }
  void Preview() {
    view->Fire("btnPreview", "OnClick");
    // A disabled Preview button means a scan is running on a worker that reports back through
    // Post, so the posted calls must run before anything is checked.
    if (!controls->previewEnabled) controls->RunPosted();
  }

  TempDir dir;
  TFakeFolderControls* controls;
  std::unique_ptr<TFolderChoiceView> view;
  int changes = 0;
};

TEST_F(FolderChoiceViewTest, StartsWithTheXmlFilterAndTheDependentBoxesOff) {
  // Building the view fills the filter list and disables the boxes that depend on other boxes.
  EXPECT_EQ(controls->filterItems, (std::vector<std::string>{"*.xml", "*.*"}));
  EXPECT_EQ(controls->filter, "*.xml");
  EXPECT_FALSE(controls->withoutExtEnabled);
  EXPECT_FALSE(controls->moveToEnabled);
  // The click handler reads the box's state from the controls, so the field is set before Fire.
  controls->fileNameAsColumn = true;
  view->Fire("chkFileNameAsColumn", "OnClick");
  EXPECT_TRUE(controls->withoutExtEnabled);
  controls->moveFiles = true;
  view->Fire("chkMoveFiles", "OnClick");
  EXPECT_TRUE(controls->moveToEnabled);
  controls->moveFiles = false;
  view->Fire("chkMoveFiles", "OnClick");
  EXPECT_FALSE(controls->moveToEnabled);
}

TEST_F(FolderChoiceViewTest, PreviewScansAndAChangeAsksForAnotherPreview) {
  dir.Write("in/a.xml", "<a/>");
  dir.Write("in/b.XML", "<b/>");
  dir.Write("in/c.xml.bak", "<c/>");
  controls->dataFolder = dir.Path("in");
  // Only a.xml is counted: b.XML and c.xml.bak do not match *.xml here.
  Preview();
  EXPECT_EQ(controls->fileCount, "Files : 1");
  EXPECT_EQ(controls->firstFile, "First File : " + dir.Path("in/a.xml"));
  EXPECT_TRUE(controls->previewEnabled);
  EXPECT_EQ(changes, 1) << "the wizard hands the first file on";
  EXPECT_TRUE(view->Scanned());

  for (const char* event : {"edtDataFolder", "cbbFilter", "chkRecursive"}) {
    controls->hint.clear();
    // Any change to folder, filter or recursion clears both labels, shows a hint for 5000 ms and
    // marks the scan stale.
    view->Fire(event, std::string(event) == "chkRecursive" ? "OnClick" : "OnChange");
    EXPECT_EQ(controls->fileCount, "Files :") << event;
    EXPECT_EQ(controls->firstFile, "First File :") << event;
    EXPECT_EQ(controls->hint, "Click \"Preview\" button to see the change") << event;
    EXPECT_EQ(controls->hintMs, 5000);
    EXPECT_FALSE(view->Scanned());
  }
  Preview();
  EXPECT_EQ(controls->hint, "") << "Preview closes the hint";
}

TEST_F(FolderChoiceViewTest, APreviewWithoutFilesIsTold) {
  dir.Write("in/notes.txt", "x");
  controls->dataFolder = dir.Path("in");
  Preview();
  // An empty scan tells the user, shows a count of 0 and hands no file on, so no change notice is
  // sent.
  EXPECT_EQ(controls->messages, std::vector<std::string>{"No *.xml file in this folder."});
  EXPECT_EQ(controls->fileCount, "Files : 0");
  EXPECT_EQ(changes, 0);
}

TEST_F(FolderChoiceViewTest, TheChecksOfThePage) {
  dir.Write("in/a.xml", "<a/>");
  std::filesystem::create_directories(dir.Path("done"));
  std::filesystem::create_directories(dir.Path("empty"));
  struct Case {
    std::string folder;
    bool move;
    std::string moveTo;
    std::string message;  // empty: the page lets the user go on
    int focusFolder;
  };
  // Checks run in this order: the data folder, then the move-to folder (empty, absent, equal to
  // the data folder), then the scan. Only the data-folder problems focus the data folder.
  for (const Case& c : {
           Case{"", false, "", "Please select data folder.", 1},
           Case{dir.Path("in"), true, "", "Please select Move To Folder.", 0},
           Case{dir.Path("in"), true, dir.Path("gone"), "The Move To Folder \"" + dir.Path("gone") + "\" does not exist.", 0},
           Case{dir.Path("in"), true, dir.Path("in"), "The Move To Folder can not same to Data Folder.", 0},
           Case{dir.Path("empty"), false, "", "No *.xml file in this folder.", 1},
           Case{dir.Path("in"), true, dir.Path("done"), "", 0},
       }) {
    controls->messages.clear();
    controls->focusFolder = 0;
    controls->dataFolder = c.folder;
    controls->moveFiles = c.move;
    controls->moveToFolder = c.moveTo;
    // The change marks any earlier scan stale, so Check has to scan the new folder itself.
    view->Fire("edtDataFolder", "OnChange");
    EXPECT_EQ(view->Check(), c.message.empty()) << c.folder << " " << c.moveTo;
    EXPECT_EQ(controls->messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(controls->focusFolder, c.focusFolder) << c.message;
  }
  EXPECT_EQ(controls->fileCount, "Files : 1") << "the check scanned the folder";
}

TEST_F(FolderChoiceViewTest, ALoadedSessionShowsItsScan) {
  // A loaded session shows its saved count and first file without scanning, and the dependent
  // boxes are enabled from the choice's own flags.
  view->ShowChoice({"/data/in", "*.*", true, true, false, true, "/data/done"}, 3, "/data/in/a.xml");
  EXPECT_EQ(controls->fileCount, "Files : 3");
  EXPECT_EQ(controls->firstFile, "First File : /data/in/a.xml");
  EXPECT_TRUE(controls->withoutExtEnabled);
  EXPECT_TRUE(controls->moveToEnabled);
  EXPECT_EQ(view->Choice().Filter, "*.*");
  EXPECT_TRUE(controls->messages.empty());
  // A folder of spaces counts as no folder, with wording unlike Check's "Please select data
  // folder.".
  view->ShowChoice({"  ", "*.xml", false, false, false, false, ""}, 0, "");
  EXPECT_EQ(controls->messages, std::vector<std::string>{"Please select a data folder."});
}

}  // namespace
}  // namespace pentra
