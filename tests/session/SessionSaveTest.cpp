// Saving a session into its file: the bytes over a file edited by hand, one write per save,
// and a save that fails or is killed halfway leaving the old file or the new one whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

#include "SessionFixture.h"
#include "app/AtomicFile.h"
#include "app/Error.h"

namespace pentra {
namespace {

using testing::ReadAll;
using testing::SessionFixture;
namespace fs = std::filesystem;

constexpr const char* kHandWritten = "; kept comment\n[load]\nconverttype = Old\nUnknownKey=kept\n"
                                     "  SOURCEFILE =  old.xml  \nKeepCharRefs=1\nDestFields=A*text**\n\n"
                                     "[Extra]\nX=1\n[TargetDB]\nDatabase=old.db";

// The hook of the atomic writer for one test.
class ProbeScope {
public:
  explicit ProbeScope(TAtomicWriteProbe probe) { SetAtomicWriteProbe(std::move(probe)); }
  ~ProbeScope() { SetAtomicWriteProbe({}); }
};

constexpr TAtomicWriteStep kSteps[] = {TAtomicWriteStep::Create, TAtomicWriteStep::Write, TAtomicWriteStep::Sync,
                                       TAtomicWriteStep::Rename, TAtomicWriteStep::SyncFolder};

// The files beside the session file whose names start with its name, but the backup.
std::vector<std::string> StrayFiles(const SessionFixture& f, const std::string& name) {
  std::vector<std::string> stray;
  for (const auto& entry : fs::directory_iterator(f.dir.Path())) {
    const std::string file = entry.path().filename();
    if (file.starts_with(name) && file != name && file != name + ".bak") stray.push_back(entry.path());
  }
  return stray;
}

// A file written by hand keeps its comment, unknown keys and sections and the place of
// every key; the options go where their keys stand, new ones after the section's last key,
// a key the options no longer hold is dropped; line ends become CRLF.
TEST(SessionSaveTest, OverAFileWrittenByHand) {
  SessionFixture f;
  const std::string file = f.dir.Write("odd.xif",
                                       "; kept comment\n[load]\nconverttype = Old\nUnknownKey=kept\n"
                                       "  SOURCEFILE =  old.xml  \nKeepCharRefs=1\nDestFields=A*text**\n\n"
                                       "[Extra]\nX=1\n[TargetDB]\nDatabase=old.db");
  f.NewBooksSession()->SaveToFile(file);
  EXPECT_EQ(f.dir.Read("odd.xif"),
            "; kept comment\r\n[load]\r\nConvertType=XmlToTable\r\nUnknownKey=kept\r\n"
            "SourceFile=" + f.dir.Path("books.xml") + "\r\n"
            "DestFields=ID*integer**NULL|TITLE*text**NULL|AUTHOR_NAME*text**NULL\r\n"
            "SourceType=Xml\r\nDestType=Table\r\nSourceStoreType=File\r\n"
            "Columns=1|2|3\r\nSelectedColumnNames=id|title|author/name\r\nMapColumns=1\r\n"
            "SourceUrl=\r\nDataItem=<catalog>|<book>\r\nSublevel=2\r\nRecordOn=\r\n"
            "DestSchema=\r\nDestTable=books\r\nLoadType=0\r\nSaveToSql=0\r\nSaveToSqlFile=\r\nSqlToSqlEncoding=ANSI\r\n"
            "LoadRowsType=All\r\nLoadRows=0\r\nSkipRows=0\r\n"
            "ErrorsToAllow=0\r\nLogFile=" + f.dir.Path("books.log") + "\r\nKeepUnconvertibleValues=0\r\n"
            "\r\n[Extra]\r\nX=1\r\n[TargetDB]\r\nDatabase=old.db\r\n");
  EXPECT_EQ(f.dir.Read("odd.xif.bak"), "; kept comment\n[load]\nconverttype = Old\nUnknownKey=kept\n"
                                       "  SOURCEFILE =  old.xml  \nKeepCharRefs=1\nDestFields=A*text**\n\n"
                                       "[Extra]\nX=1\n[TargetDB]\nDatabase=old.db");
}

// The file is written once per save, however many keys the options hold.
TEST(SessionSaveTest, ASaveWritesTheFileOnce) {
  SessionFixture f;
  const std::string file = f.dir.Write("odd.xif", kHandWritten);
  int renames = 0;
  const ProbeScope probe([&](const std::string& path, TAtomicWriteStep step) {
    if (path == file && step == TAtomicWriteStep::Rename) ++renames;
    return 0;
  });
  f.NewBooksSession()->SaveToFile(file);
  EXPECT_EQ(renames, 1);
}

// A step of the write that fails (a full disk, a folder that refuses the rename) raises an
// error naming the file; the file, the session's own file name and the recent list stay as
// they were, and no temporary file is left.
TEST(SessionSaveTest, AFailedWriteLeavesTheOldFileAndNamesIt) {
  for (const TAtomicWriteStep failing : {TAtomicWriteStep::Create, TAtomicWriteStep::Write, TAtomicWriteStep::Sync,
                                         TAtomicWriteStep::Rename}) {
    SessionFixture f;
    const std::string file = f.dir.Write("odd.xif", kHandWritten);
    const auto session = f.NewBooksSession();
    const ProbeScope probe([&](const std::string&, TAtomicWriteStep step) { return step == failing ? ENOSPC : 0; });
    try {
      session->SaveToFile(file);
      ADD_FAILURE() << "no error at step " << static_cast<int>(failing);
    } catch (const Error& error) {
      EXPECT_EQ(error.Message(), "Cannot write file \"" + file + "\": No space left on device");
    }
    EXPECT_EQ(f.dir.Read("odd.xif"), kHandWritten);
    EXPECT_EQ(StrayFiles(f, "odd.xif"), std::vector<std::string>{});
    EXPECT_EQ(session->FileName(), "");
    EXPECT_EQ(f.NewBooksSession()->RecentFiles().Items(), std::vector<std::string>{});
  }
}

// A save in a process killed before each step of the write, and at moments drawn with a
// fixed seed, leaves the old file or the new one (which loads), byte for byte; a temporary
// file left behind is no session file.
TEST(SessionSaveTest, ASaveKilledAtAnyMomentLeavesTheOldFileOrTheNew) {
  SessionFixture f;
  const auto session = f.NewBooksSession();
  const std::string file = f.dir.Path("odd.xif");
  f.dir.Write("finished.xif", kHandWritten);
  session->SaveToFile(f.dir.Path("finished.xif"));
  const std::string saved = f.dir.Read("finished.xif");

  // Runs the save in a child; `stop` ends the child while it saves.
  const auto killedSave = [&](const std::function<void(pid_t)>& stop, const TAtomicWriteProbe& probe) {
    f.dir.Write("odd.xif", kHandWritten);
    const pid_t child = fork();
    if (child == 0) {
      SetAtomicWriteProbe(probe);
      session->SaveToFile(file);
      _exit(0);
    }
    stop(child);
    int status = 0;
    waitpid(child, &status, 0);
    return ReadAll(file);
  };
  const auto expectWhole = [&](const std::string& bytes, const std::string& moment) {
    EXPECT_TRUE(bytes == kHandWritten || bytes == saved) << moment << ": a mix of old and new";
    if (bytes == saved) EXPECT_NO_THROW(f.factory->LoadSessionFromFile(file)) << moment;
    for (const std::string& stray : StrayFiles(f, "odd.xif")) {
      EXPECT_FALSE(f.factory->IsSessionFile(stray)) << stray;
      fs::remove(stray);
    }
  };

  for (const TAtomicWriteStep killing : kSteps) {
    const std::string bytes = killedSave([](pid_t) {}, [&](const std::string& path, TAtomicWriteStep step) {
      if (path == file && step == killing) raise(SIGKILL);
      return 0;
    });
    const std::string moment = "killed before step " + std::to_string(static_cast<int>(killing));
    EXPECT_EQ(bytes, killing == TAtomicWriteStep::SyncFolder ? saved : kHandWritten) << moment;
    expectWhole(bytes, moment);
  }
  std::mt19937 random(4242);
  for (int round = 0; round < 40; ++round) {
    const int delay = std::uniform_int_distribution<int>(0, 4000)(random);
    const std::string bytes = killedSave([&](pid_t child) {
      usleep(static_cast<useconds_t>(delay));
      kill(child, SIGKILL);
    }, {});
    expectWhole(bytes, "killed after " + std::to_string(delay) + " microseconds");
  }
}

}  // namespace
}  // namespace pentra
