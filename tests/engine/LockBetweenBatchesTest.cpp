// Another writer takes the database between two batches of an import: the import waits for
// its lock as long as its busy timeout allows, and when that runs out the rows it counts
// are exactly the rows the table holds.
#include <gtest/gtest.h>

#include "FaultVfs.h"
#include "XmlImportFixture.h"
#include "db/SqliteConnection.h"
#include "rows/DestinationError.h"

namespace pentra {
namespace {

using namespace testing;

TEST(LockBetweenBatches, ImportWaitsItsBusyTimeoutAndCountsWhatWasCommitted) {
  for (const int timeoutMs : {TSqliteConnection::kBusyTimeoutMs, 12000}) {
    SCOPED_TRACE(timeoutMs);
    FaultVfs vfs;  // sleeps are counted, not slept
    ImportFiles files;
    files.WriteXml(Numbered(2500));
    Observer holder(files.db);
    Import import(files.xml, files.db, "Append");
    import.connection.SetBusyTimeoutMs(timeoutMs);
    bool held = false;
    import.converter.SetProgressHook([&] {
      if (import.reader.GetRecNo() != 1000 || held) return;
      holder.Exec("BEGIN IMMEDIATE");  // the first batch is committed: the lock is free
      held = true;
    });

    try {
      import.Run();
      ADD_FAILURE() << "the run went on";
    } catch (const TDestinationError& e) {
      EXPECT_EQ(std::string(e.what()),
                "database is locked starting a transaction after row 1000 of " + files.db + "; 1000 rows committed");
    }
    EXPECT_TRUE(held);
    EXPECT_EQ(vfs.RequestedSleepMs(), timeoutMs);
    EXPECT_EQ(import.converter.Status().SuccessRows, 1000);
    holder.Exec("ROLLBACK");
    EXPECT_EQ(Observer(files.db).Count(), 1000);
  }
}

}  // namespace
}  // namespace pentra
