// The "watch this folder" task: a crontab line started at every system start that runs the
// program with the session and watch=yes, which "Run Now" starts at once.
#include "automation/WatchTask.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "FakeCrontab.h"
#include "TempDir.h"
#include "WaitUntil.h"
#include "app/Error.h"
#include "automation/TaskScheduler.h"

namespace pentra {
namespace {

using ::testing::HasSubstr;

class WatchTaskTest : public ::testing::Test {
protected:
  testing::FakeCrontab crontab_;
  testing::TempDir dir_;
  TTaskScheduler scheduler_;
};

TEST_F(WatchTaskTest, TheTaskStartsAtSystemStartAndRunsTheWatchOfTheSession) {
  const std::string session = dir_.Write("my feeds/orders.xin", "[Load]\n");
  // A program that notes its parameters, one a line.
  const std::string program = dir_.Write("bin/pentra", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
  ::chmod(program.c_str(), 0755);
  const TScheduledTask task = WatchTask(WatchTaskName(session), program, session);

  scheduler_.Create(task);
  ASSERT_EQ(scheduler_.List(), std::vector<TScheduledTask>{task});
  EXPECT_EQ(task.Name, "Watch orders");
  EXPECT_THAT(crontab_.Text(), HasSubstr("@reboot '" + program + "' 'session=" + session + "' watch=yes"));
  scheduler_.RunNow(task.Name);

  ASSERT_TRUE(testing::WaitUntil([&] { return testing::ReadAll(program + ".args").ends_with(".watch.log\n"); }));
  EXPECT_THAT(testing::ReadAll(program + ".args"),
              HasSubstr("session=" + session + "\nwatch=yes\nlogfile=" + session + ".watch.log\n"));
}

TEST_F(WatchTaskTest, OnlyAnExistingNTo1SessionWatches) {
  const struct {
    std::string file;
    std::string message;
  } cases[] = {{dir_.Write("one.xif", "[Load]\n"), "Only an N To 1 session"},
               {dir_.Path("gone.xin"), "not exists"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    try {
      CheckWatchSession(c.file);
      ADD_FAILURE() << "taken";
    } catch (const Error& error) {
      EXPECT_THAT(error.Message(), HasSubstr(c.message));
    }
  }
  EXPECT_NO_THROW(CheckWatchSession(dir_.Write("many.XIN", "[Load]\n")));
}

}  // namespace
}  // namespace pentra
