// Real imports whose database fails for real: the test VFS fills the disk or fails syncs
// from a chosen row on, a second connection holds the write lock, the file is read-only.
// Each run ends at once with one message naming the file, the SQLite error and the row; the
// table holds whole batches, exactly the rows reported; the bad-row file only the bad row.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <regex>

#include "FaultVfs.h"
#include "XmlImportFixture.h"
#include "rows/DestinationError.h"

namespace pentra {
namespace {

using namespace testing;

// Source row 1100 breaks the table's CHECK: a row error before every fault below.
constexpr int kBadRow = 1100;

std::vector<Order> OrdersWithOneBadRow(int count, size_t noteBytes) {
  std::vector<Order> orders = Numbered(count);
  for (Order& order : orders) order.note = std::string(noteBytes, 'n');
  orders[kBadRow - 1].status = "bad";
  return orders;
}

std::string RegexEscaped(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\-])");
  return std::regex_replace(text, special, R"(\$&)");
}

// Runs the import and answers the message of the destination error it must end with.
std::string FailingRun(Import& import) {
  try {
    import.Run();
  } catch (const TDestinationError& e) {
    return e.what();
  }
  ADD_FAILURE() << "the run did not end with a destination error";
  return "";
}

// The table as the next program sees it: sound, and holding the rows reported.
void ExpectSoundTable(const std::string& db, int rows) {
  Observer observer(db);
  EXPECT_EQ(observer.Query("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(observer.Count(), rows);
}

// The bad-row file holds the bad row and nothing else, or does not exist.
void ExpectBadRows(const ImportFiles& files, bool badRowRead) {
  if (!badRowRead) {
    EXPECT_FALSE(fs::exists(files.badFile));
    return;
  }
  const std::string bad = ReadFile(files.badFile);
  EXPECT_EQ(std::count(bad.begin(), bad.end(), '\n'), 2) << bad;  // header + one row
  EXPECT_NE(bad.find("\"" + std::to_string(kBadRow) + "\",\"bad\""), std::string::npos) << bad;
}

struct FaultCase {
  const char* name;
  size_t noteBytes;  // long notes make a batch spill pages into the file before its commit
  int armAfterRow;   // source row after which the fault starts; 0: before the run
  std::function<void(FaultVfs&)> arm;
  int committed;
  // The message; "DB" stands for the database file. A case whose failing row depends on
  // the page cache gives a pattern whose first group is that row.
  std::string message;
};

TEST(DatabaseFailure, FaultsOfTheFileEndTheRunWithWholeBatches) {
  const auto diskFull = [](FaultVfs& vfs) { vfs.FillDisk(); };
  const auto syncFails = [](FaultVfs& vfs) { vfs.FailSyncs(SQLITE_IOERR_FSYNC); };
  const FaultCase cases[] = {
      {"disk full at the first row", 20, 0, diskFull, 0, "database or disk is full writing row 1 of DB; nothing written"},
      {"disk full in the middle of a batch", 3000, 1300, diskFull, 1000,
       R"(database or disk is full writing row (\d+) of DB; 1000 rows committed, rows 1001-\d+ rolled back)"},
      {"disk full at the commit of a batch", 20, 2000, diskFull, 1000,
       "database or disk is full committing rows 1001-2000 to DB; 1000 rows committed, rows 1001-2000 rolled back"},
      {"disk full at the final commit", 20, 2500, diskFull, 2000,
       "database or disk is full committing rows 2001-2499 to DB; 2000 rows committed, rows 2001-2499 rolled back"},
      {"sync fails at the commit of a batch", 20, 1500, syncFails, 1000,
       "disk I/O error committing rows 1001-2000 to DB; 1000 rows committed, rows 1001-2000 rolled back"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    FaultVfs vfs;
    ImportFiles files;
    files.WriteXml(OrdersWithOneBadRow(2500, c.noteBytes));
    Import import(files.xml, files.db, "Append");
    if (c.armAfterRow == 0) c.arm(vfs);
    import.converter.SetProgressHook([&] {
      if (import.reader.GetRecNo() == c.armAfterRow) c.arm(vfs);
    });

    const std::string message = FailingRun(import);
    vfs.Heal();

    const std::string pattern = std::regex_replace(c.message, std::regex("DB"), RegexEscaped(files.db));
    std::smatch match;
    ASSERT_TRUE(std::regex_match(message, match, std::regex(pattern))) << message;
    if (match.size() > 1) {  // the page cache decides the row; it lies inside the failing batch
      const int row = std::stoi(match[1]);
      EXPECT_GT(row, c.armAfterRow - 1);
      EXPECT_LE(row, 2000);
      EXPECT_NE(message.find("rows 1001-" + std::to_string(row - 1) + " rolled back"), std::string::npos);
    }
    const TConvertStatus& status = import.converter.Status();
    EXPECT_EQ(status.SuccessRows, c.committed);
    const bool badRowRead = c.armAfterRow >= kBadRow;
    EXPECT_EQ(status.ErrorRows, badRowRead ? 1 : 0);
    ExpectSoundTable(files.db, c.committed);
    ExpectBadRows(files, badRowRead);
  }
}

// Another program holds the write lock all along: the run waits the busy timeout once, at
// its first write, and ends there.
TEST(DatabaseFailure, LockedDatabaseWaitsOnceAndEndsTheRun) {
  struct Case {
    const char* mode;
    const char* action;
  };
  for (const Case c : {Case{"Append", "starting to write"}, Case{"Replace", "emptying [orders] in"}}) {
    SCOPED_TRACE(c.mode);
    FaultVfs vfs;
    ImportFiles files;
    files.WriteXml(Numbered(5));
    Observer holder(files.db);
    holder.Exec("INSERT INTO orders (id, status) VALUES (99, 'old')");
    holder.Exec("BEGIN IMMEDIATE");
    Import import(files.xml, files.db, c.mode);

    const std::string message = FailingRun(import);

    EXPECT_EQ(message, "database is locked " + std::string(c.action) + " " + files.db + "; nothing written");
    EXPECT_EQ(vfs.RequestedSleepMs(), TSqliteConnection::kBusyTimeoutMs);
    EXPECT_EQ(import.converter.Status().SuccessRows, 0);
    EXPECT_EQ(import.converter.Status().ErrorRows, 0);
    holder.Exec("ROLLBACK");
    EXPECT_EQ(holder.Query("select id from orders"), "99");
    EXPECT_FALSE(fs::exists(files.badFile));
  }
}

TEST(DatabaseFailure, ReadOnlyDatabaseFileEndsTheRunAtItsFirstRow) {
  ImportFiles files;
  files.WriteXml(Numbered(3));
  fs::permissions(files.folder.Path(""), fs::perms::all);
  fs::permissions(files.xml, fs::perms::all);
  ::chmod(files.db.c_str(), 0444);
  std::string message;
  int success = -1;
  AsOrdinaryUser([&] {
    Import import(files.xml, files.db, "Append");
    message = FailingRun(import);
    success = import.converter.Status().SuccessRows;
  });
  EXPECT_EQ(message, "attempt to write a readonly database writing row 1 of " + files.db + "; nothing written");
  EXPECT_EQ(success, 0);
  ExpectSoundTable(files.db, 0);
}

}  // namespace
}  // namespace pentra
