// A fault sweep in the way SQLite tests itself: the same small import is run again and again,
// the database failing at the N-th sync, or its disk filling after N more bytes, for every N
// until the import gets through. Each run must keep the contract: the rows counted are the
// rows the table holds, the database is sound, and the source file is unchanged.
#include <gtest/gtest.h>

#include "FaultVfs.h"
#include "XmlImportFixture.h"
#include "rows/DestinationError.h"

namespace pentra {
namespace {

using namespace testing;

constexpr int kOrders = 2500;  // three batches

struct Outcome {
  bool completed = false;
  std::string failure;
};

// One import with the fault armed before it starts; checks the contract and answers how it ended.
Outcome ImportWithFault(const std::function<void(FaultVfs&)>& arm) {
  FaultVfs vfs;
  ImportFiles files;
  files.WriteXml(Numbered(kOrders));
  const std::string source = ReadFile(files.xml);
  Outcome outcome;
  int counted = 0;
  {
    Import import(files.xml, files.db, "Append");
    arm(vfs);
    try {
      import.Run();
      outcome.completed = true;
    } catch (const TDestinationError& e) {
      outcome.failure = e.what();
    }
    counted = import.converter.Status().SuccessRows;
    vfs.Heal();
  }
  Observer observer(files.db);
  EXPECT_EQ(observer.Query("PRAGMA integrity_check"), "ok") << outcome.failure;
  EXPECT_EQ(observer.Count(), counted) << outcome.failure;
  EXPECT_EQ(counted % 1000 == 0 || counted == kOrders, true) << "whole batches only: " << counted;
  EXPECT_EQ(ReadFile(files.xml), source);
  if (outcome.completed) EXPECT_EQ(counted, kOrders);
  return outcome;
}

TEST(FaultSweep, EverySyncThatFails) {
  int skip = 0;
  for (; skip < 100; ++skip) {
    SCOPED_TRACE("sync " + std::to_string(skip + 1) + " fails");
    if (ImportWithFault([skip](FaultVfs& vfs) { vfs.FailSyncs(SQLITE_IOERR_FSYNC, skip); }).completed) break;
  }
  ::testing::Test::RecordProperty("failingRuns", skip);
  EXPECT_GT(skip, 2) << "the sweep reached the import's syncs";
  EXPECT_LT(skip, 100) << "the import got through once no sync failed";
}

TEST(FaultSweep, EveryPointWhereTheDiskFills) {
  constexpr int64_t kStep = 4096;  // a page at a time
  int64_t spare = 0;
  for (; spare < 1000 * kStep; spare += kStep) {
    SCOPED_TRACE("the disk fills after " + std::to_string(spare) + " more bytes");
    if (ImportWithFault([spare](FaultVfs& vfs) { vfs.FillDisk(spare); }).completed) break;
  }
  ::testing::Test::RecordProperty("failingRuns", static_cast<int>(spare / kStep));
  EXPECT_GT(spare, 0);
  EXPECT_LT(spare, 1000 * kStep) << "the import got through once the disk had room";
}

}  // namespace
}  // namespace pentra
