// N To 1 runs over a folder: an item that fails alone leaves the others to import, and
// "move files after the import" either moves every imported file or says which one it
// could not move, so that no later run imports the same rows again unnoticed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

#include "CliFixture.h"

namespace pentra::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

class FolderRunTest : public CliFixture {
protected:
  // An empty orders database and no data folder, for the next case of a table.
  void StartAfresh() const {
    std::filesystem::remove_all(Path("in"));
    std::filesystem::remove(Path("orders.db"));
    CreateOrdersDatabase("orders.db");
  }

  // A session importing the folder's *.xml files into the orders table.
  std::string WriteFolderSession(const std::string& folder, const std::string& moveKeys = "",
                                 bool recursive = false) const {
    return Write("folder.xin", "[Load]\r\nConvertType=XmlSetToTable\r\nSourceType=XmlSet\r\nDestType=Table\r\n"
                               "DataFolder=" + folder + "\r\nFilter=*.xml\r\nRecursive=" + (recursive ? "1" : "0") +
                               "\r\n" + moveKeys + OrderKeys() + TargetDB(Path("orders.db")));
  }

  static std::string MoveTo(const std::string& folder) { return "MoveFiles=1\r\nMoveToFolder=" + folder + "\r\n"; }

  std::vector<std::string> Ids() const { return Rows("orders.db", "select ID from orders order by ID"); }

  // The summary lines from "Total Convert Records".
  std::vector<std::string> Summary(const std::vector<std::string>& log) const {
    const auto total = std::find_if(log.begin(), log.end(),
                                    [](const std::string& line) { return line.starts_with("Total Convert Records"); });
    return {total, log.end()};
  }
};

// A file that fails while its item is set up (here the first in scan order, empty as a
// failed transfer leaves it) fails alone: the others take the writer and import.
TEST_F(FolderRunTest, AnyItemMayFailAlone) {
  const struct {
    std::string what;
    std::string failingName;
  } cases[] = {{"first", "a.xml"}, {"middle", "c.xml"}, {"last", "z.xml"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartAfresh();
    Write("in/b.xml", Orders({1, 2}));
    Write("in/d.xml", Orders({3}));
    Write("in/" + c.failingName, "");

    const CliResult run = Run({"session=" + WriteFolderSession(Path("in")), "logfile=" + Path("run.log")});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(Ids(), ElementsAre("1", "2", "3"));
    const std::vector<std::string> log = LogMessages("run.log");
    EXPECT_THAT(Summary(log), IsSupersetOf({"Total Convert Records: 3", "Succeeded 2 files", "Failed (partly) 1 files"}));
    EXPECT_THAT(log, Not(Contains(HasSubstr("has no writer"))));
  }
}

TEST_F(FolderRunTest, MoveThatCannotHappenIsRefusedBeforeTheImport) {
  const struct {
    std::string what;
    std::string moveTo;
    bool recursive;
    std::string message;
  } cases[] = {
      {"the data folder itself", "in", false, "The move-to folder is the data folder"},
      {"the data folder by another name", "in/../in/", false, "The move-to folder is the data folder"},
      {"inside a recursive data folder", "in/done", true, "The move-to folder lies inside the data folder"},
      {"a file, not a folder", "in/b.xml", false, "The move-to folder is not a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartAfresh();
    Write("in/b.xml", Orders({1, 2}));
    std::filesystem::create_directories(Path("in/done"));

    const CliResult run = Run({"session=" + WriteFolderSession(Path("in"), MoveTo(Path(c.moveTo)), c.recursive),
                               "logfile=" + Path("run.log")});

    EXPECT_NE(run.exitCode, 0);
    EXPECT_THAT(Ids(), ElementsAre());
    EXPECT_EQ(Read("in/b.xml"), Orders({1, 2}));
    EXPECT_NE(Read("run.log").find(c.message), std::string::npos) << Read("run.log");
  }
}

TEST_F(FolderRunTest, MissingMoveToFolderIsCreated) {
  CreateOrdersDatabase("orders.db");
  Write("in/b.xml", Orders({1}));

  const CliResult run = Run({"session=" + WriteFolderSession(Path("in"), MoveTo(Path("done/today"))),
                             "logfile=" + Path("run.log")});

  EXPECT_EQ(run.exitCode, 0) << Read("run.log");
  EXPECT_EQ(Read("done/today/b.xml"), Orders({1}));
  EXPECT_FALSE(Exists("in/b.xml"));
}

// A file of the same name already in the move-to folder is never replaced: the imported
// file gets a free name there, and the log says so.
TEST_F(FolderRunTest, MoveNeverReplacesAFileOfTheSameName) {
  CreateOrdersDatabase("orders.db");
  Write("in/b.xml", Orders({1, 2}));
  Write("done/b.xml", "an earlier run's file");
  Write("done/b (1).xml", "another earlier run's file");

  const CliResult run = Run({"session=" + WriteFolderSession(Path("in"), MoveTo(Path("done"))),
                             "logfile=" + Path("run.log")});
  const CliResult again = Run({"session=" + WriteFolderSession(Path("in"), MoveTo(Path("done"))),
                               "logfile=" + Path("run.log")});

  EXPECT_EQ(run.exitCode, 0) << Read("run.log");
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_THAT(Ids(), ElementsAre("1", "2"));  // the second run found nothing to import again
  EXPECT_EQ(Read("done/b.xml"), "an earlier run's file");
  EXPECT_EQ(Read("done/b (1).xml"), "another earlier run's file");
  EXPECT_EQ(Read("done/b (2).xml"), Orders({1, 2}));
  EXPECT_FALSE(Exists("in/b.xml"));
}

// A move that fails after the import is that item's failure: exit code 1, and the log says
// that a rerun would import the file again. Here the move-to folder is on another file
// system, and the copy there fails as on a full disk.
TEST_F(FolderRunTest, MoveThatFailsAfterTheImportFailsTheItem) {
  const std::filesystem::path elsewhere = "/dev/shm";
  std::error_code ec;
  if (!std::filesystem::is_directory(elsewhere, ec)) GTEST_SKIP() << "no second file system";
  std::string pattern = (elsewhere / "pentra-move-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::string done = pattern + "/done";
  CreateOrdersDatabase("orders.db");
  std::string xml = Orders({1, 2});
  xml.insert(xml.find("</orders>"), std::string(300 * 1024, ' '));
  Write("in/b.xml", xml);

  const CliResult run = RunWithFileSizeLimit(
      {"session=" + WriteFolderSession(Path("in"), MoveTo(done)), "logfile=" + Path("run.log")}, 200 * 1024);

  const bool copied = std::filesystem::exists(done + "/b.xml");
  std::filesystem::remove_all(pattern);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(Ids(), ElementsAre("1", "2"));
  EXPECT_EQ(Read("in/b.xml"), xml);
  EXPECT_FALSE(copied) << "no part copy is left in the move-to folder";
  const std::vector<std::string> log = LogMessages("run.log");
  EXPECT_THAT(log, Contains(HasSubstr("Cannot move \"" + Path("in/b.xml") + "\" to \"" + done + "/b.xml\"")));
  EXPECT_THAT(log, Contains(HasSubstr("a rerun would import it again")));
}

// A recursive scan that meets a link imports each real file once, and the move takes only
// files that lie inside the data folder.
TEST_F(FolderRunTest, RecursiveScanThroughLinksImportsEachFileOnce) {
  CreateOrdersDatabase("orders.db");
  Write("in/b.xml", Orders({1}));
  Write("outside/o.xml", Orders({2}));
  std::filesystem::create_symlink(Path("in"), Path("in/again"));
  std::filesystem::create_symlink(Path("outside"), Path("in/elsewhere"));
  std::filesystem::create_symlink(Path("in/b.xml"), Path("in/c.xml"));

  const CliResult run = Run({"session=" + WriteFolderSession(Path("in"), MoveTo(Path("done")), true),
                             "logfile=" + Path("run.log")});

  EXPECT_THAT(Ids(), ElementsAre("1", "2"));
  EXPECT_EQ(Read("outside/o.xml"), Orders({2})) << "a file outside the data folder stays where it is";
  EXPECT_FALSE(Exists("done/o.xml"));
  EXPECT_EQ(Read("done/b.xml"), Orders({1}));
  EXPECT_EQ(run.exitCode, 1) << "the file that could not be moved is named";
  EXPECT_THAT(LogMessages("run.log"), Contains(HasSubstr("lies outside the data folder")));
}

}  // namespace
}  // namespace pentra::testing
