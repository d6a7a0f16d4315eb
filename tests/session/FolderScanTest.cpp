// Folder scanning for N To 1 sessions: which files become items, in which order, the
// sample file, the older "Ext" key and moving imported files away.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "session/FolderChoiceOptions.h"

namespace pentra {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

// Scans dir/in with the given mask and returns the item names relative to that folder.
std::vector<std::string> Scan(const TempDir& dir, const std::string& mask, bool recursive = false) {
  TFolderChoiceOptions choice;
  choice.DataFolder = dir.Path("in");
  choice.Filter = mask;
  choice.Recursive = recursive;
  choice.Scan();
  return choice.ItemNames();
}

TEST(FolderScanTest, ExtensionTestIsExact) {
  TempDir dir;
  for (const char* name : {"in/c.xml.bak", "in/b.XML", "in/a.xml", "in/noext"}) dir.Write(name, "<r/>");
  // *.xml matches only a lower-case .xml ending: neither b.XML nor c.xml.bak.
  EXPECT_EQ(Scan(dir, "*.xml"), std::vector<std::string>({"a.xml"}));
  // A bare * takes only files without an extension.
  EXPECT_EQ(Scan(dir, "*"), std::vector<std::string>({"noext"}));
  // *.* takes every file, listed in name order.
  EXPECT_EQ(Scan(dir, "*.*"), std::vector<std::string>({"a.xml", "b.XML", "c.xml.bak", "noext"}));
}

TEST(FolderScanTest, DsStoreIsSkippedAndTheScanGoesOn) {
  TempDir dir;
  dir.Write("in/.DS_Store", "x");
  dir.Write("in/z.xml", "<r/>");
  // .DS_Store is left out even under *.*, and the file after it is still listed.
  EXPECT_EQ(Scan(dir, "*.*"), std::vector<std::string>({"z.xml"}));
}

TEST(FolderScanTest, EmptyFirstFileIsAnItemButNotTheSample) {
  TempDir dir;
  dir.Write("in/a.xml", "");
  dir.Write("in/b.xml", "<r/>");
  TFolderChoiceOptions choice;
  choice.DataFolder = dir.Path("in");
  choice.Filter = "*.xml";
  choice.Scan();
  EXPECT_EQ(choice.ItemCount(), 2);
  // The empty a.xml counts as an item, but GetFirstFile passes over it and returns b.xml.
  EXPECT_EQ(choice.GetFirstFile(), dir.Path("in/b.xml"));
}

TEST(FolderScanTest, RecursionTakesTheFolderFirstThenSubfoldersDepthFirst) {
  TempDir dir;
  for (const char* name : {"in/sub/x.xml", "in/sub/deep/y.xml", "in/b.xml", "in/a.xml", "in/zz/w.xml"}) {
    dir.Write(name, "<r/>");
  }
  // A folder's own files come first by name, then each subfolder in name order with its subfolders
  // before the next: sub/x.xml, sub/deep/y.xml, then zz/w.xml.
  EXPECT_EQ(Scan(dir, "*.xml", true),
            std::vector<std::string>({"a.xml", "b.xml", "sub/x.xml", "sub/deep/y.xml", "zz/w.xml"}));
  EXPECT_EQ(Scan(dir, "*.xml", false), std::vector<std::string>({"a.xml", "b.xml"}));
}

TEST(FolderScanTest, LinkCycleIsScannedOnce) {
  TempDir dir;
  dir.Write("in/a.xml", "<r/>");
  // in/loop points back at in; following it would list a.xml again without end.
  fs::create_directory_symlink(dir.Path("in"), dir.Path("in/loop"));
  EXPECT_EQ(Scan(dir, "*.xml", true), std::vector<std::string>({"a.xml"}));
}

TEST(FolderChoiceTest, ItemNamesAndPathsConvert) {
  TFolderChoiceOptions choice;
  choice.DataFolder = "/data/in";
  EXPECT_EQ(choice.ToItemName("/data/in/sub/x.xml"), "sub/x.xml");
  // A path outside the data folder stays as it is.
  EXPECT_EQ(choice.ToItemName("/other/x.xml"), "/other/x.xml");
  EXPECT_EQ(choice.ToFullPath("sub/x.xml"), "/data/in/sub/x.xml");
  // An absolute path is kept rather than joined to the folder.
  EXPECT_EQ(choice.ToFullPath("/data/in/x.xml"), "/data/in/x.xml");
  // The display name drops only the last extension: x.v1.xml shows as sub/x.v1.
  EXPECT_EQ(choice.ToDisplayName("/data/in/sub/x.v1.xml"), "sub/x.v1");
}

TEST(FolderChoiceTest, OlderExtKeyGivesTheFilter) {
  TempDir dir;
  struct Case {
    std::string lines, filter;
  };
  const Case cases[] = {
      {"Ext=xml\r\n", "*.xml"},
      {"Ext=all\r\n", "*.*"},
      {"", "*.*"},
      {"Filter=*.txt\r\nExt=xml\r\n", "*.txt"},
  };
  for (const Case& c : cases) {
    const auto file = dir.Write("s.xin", "[Load]\r\nDataFolder=" + dir.Path("in") + "\r\n" + c.lines);
    TFolderChoiceOptions choice;
    choice.LoadFromFile(file, "Load");
    EXPECT_EQ(choice.Filter, c.filter) << c.lines;
  }
}

TEST(FolderChoiceTest, LoadScansAndKeysRoundTrip) {
  TempDir dir;
  dir.Write("in/a.xml", "<r/>");
  TFolderChoiceOptions saved;
  saved.DataFolder = dir.Path("in");
  saved.Recursive = true;
  saved.MoveFiles = true;
  saved.MoveToFolder = dir.Path("done");
  saved.FileNameAsColumn = true;
  saved.SaveToFile(dir.Path("s.xin"), "Load");
  // Keys are written in this order with CRLF endings and flags as 0 or 1; Filter was never set, so
  // its default *.xml is saved.
  EXPECT_EQ(dir.Read("s.xin"), "[Load]\r\nDataFolder=" + dir.Path("in") + "\r\nRecursive=1\r\nFilter=*.xml\r\n" +
                                   "MoveFiles=1\r\nMoveToFolder=" + dir.Path("done") +
                                   "\r\nFileNameAsColumn=1\r\nFileNameWithoutExt=0\r\n");

  TFolderChoiceOptions loaded;
  loaded.LoadFromFile(dir.Path("s.xin"), "Load");
  EXPECT_TRUE(loaded.IsSame(saved));
  // Loading scans the folder, so its one file is already an item.
  EXPECT_EQ(loaded.ItemCount(), 1);
  EXPECT_TRUE(loaded.FileNameAsColumn);
  EXPECT_FALSE(loaded.FileNameWithoutExt);
  loaded.MoveToFolder = dir.Path("elsewhere");
  EXPECT_FALSE(loaded.IsSame(saved));
}

TEST(FolderChoiceTest, MovesOnlyTheSucceededFilesAndNeverReplaces) {
  TempDir dir;
  const auto a = dir.Write("in/a.xml", "<a/>");
  const auto b = dir.Write("in/b.xml", "<b/>");
  const auto c = dir.Write("in/c.xml", "<c/>");
  dir.Write("done/c.xml", "<older/>");
  TFolderChoiceOptions choice;
  choice.DataFolder = dir.Path("in");
  choice.MoveFiles = true;
  choice.MoveToFolder = dir.Path("done");
  // Only a and c are passed as succeeded; b stays where it is.
  const std::vector<TItemFinish> finished = choice.FinishItems({a, c});  // b failed
  EXPECT_TRUE(fs::exists(dir.Path("done/a.xml")));
  EXPECT_FALSE(fs::exists(a));
  EXPECT_TRUE(fs::exists(b));
  EXPECT_FALSE(fs::exists(c));  // moved under a free name: nothing replaced
  EXPECT_EQ(dir.Read("done/c.xml"), "<older/>");
  // done/c.xml exists, so c goes to the first free name, with " (1)" before the extension.
  EXPECT_EQ(dir.Read("done/c (1).xml"), "<c/>");
  // Only the move under a new name yields a finish entry; the plain move of a yields none.
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_FALSE(finished[0].failed);
  EXPECT_EQ(finished[0].note, "Moved " + c + " to " + dir.Path("done/c (1).xml") + ": a file named c.xml is there already.");

  choice.MoveFiles = false;
  // With MoveFiles off nothing moves and no entries come back.
  EXPECT_TRUE(choice.FinishItems({b}).empty());
  EXPECT_TRUE(fs::exists(b));
}

}  // namespace
}  // namespace pentra
