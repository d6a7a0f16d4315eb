/*
 * Tests for TTaskScheduler over the crontab held by FakeCrontab. Create appends one marked line
 * per task, and List parses those lines back in file order. Edit replaces a task in its place and
 * Delete removes it, and both find the task by name without regard to case. Duplicate or unknown
 * names, line breaks in any field, a missing crontab program and a failed write each raise Error.
 * RunNow starts a task's command without waiting for its schedule.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "FakeCrontab.h"
#include "TempDir.h"
#include "WaitUntil.h"
#include "app/Error.h"
#include "automation/TaskScheduler.h"

namespace pentra {
namespace {

class TaskSchedulerTest : public ::testing::Test {
protected:
  std::string CronText() const { return crontab_.Text(); }

  testing::FakeCrontab crontab_;
  testing::TempDir dir_;
  TTaskScheduler scheduler_;
};

// An assignment, a comment, a job with leading and trailing spaces and a blank line, all of which
// must stay byte for byte.
const std::string kUserLines =
    "MAILTO=me@example.org\n"
    "# my own jobs\n"
    "  15 3 * * * /usr/bin/backup --all   \n"
    "\n";

TEST_F(TaskSchedulerTest, TasksAreAddedListedAndRemovedWithTheUsersLinesUntouched) {
  crontab_.SetText(kUserLines);
  const TScheduledTask nightly =
      TScheduledTask::ForProgram("Nightly", TTaskSchedule::DailyAt(2, 30), "/home/u/jobs/night ly.sh");
  const TScheduledTask hourly = TScheduledTask::ForProgram("Hourly", TTaskSchedule::HourlyAt(7), "/h.sh");
  scheduler_.Create(nightly);
  scheduler_.Create(hourly);

  // List gives the tasks back equal to what was created, in the order of their lines.
  EXPECT_EQ(scheduler_.List(), (std::vector<TScheduledTask>{nightly, hourly}));
  // New task lines go after the user's lines: DailyAt(2, 30) becomes 30 2 * * * and HourlyAt(7)
  // becomes 7 * * * *.
  EXPECT_EQ(CronText(), kUserLines +
                            "30 2 * * * '/home/u/jobs/night ly.sh' # pentravisor-task: Nightly\n"
                            "7 * * * * '/h.sh' # pentravisor-task: Hourly\n");

  // The lookup ignores case, so NIGHTLY removes Nightly.
  scheduler_.Delete("NIGHTLY");
  EXPECT_EQ(scheduler_.List(), std::vector<TScheduledTask>{hourly});
  EXPECT_EQ(CronText(), kUserLines + "7 * * * * '/h.sh' # pentravisor-task: Hourly\n");
}

TEST_F(TaskSchedulerTest, AUserWithoutCrontabHasNoTasksAndGetsOne) {
  EXPECT_TRUE(scheduler_.List().empty());
  scheduler_.Create(TScheduledTask::ForProgram("First", TTaskSchedule::HourlyAt(0), "/f.sh"));
  // With no crontab at all, the first Create writes a crontab that holds only the task line.
  EXPECT_EQ(CronText(), "0 * * * * '/f.sh' # pentravisor-task: First\n");
}

TEST_F(TaskSchedulerTest, EditReplacesTheTaskInItsPlace) {
  crontab_.SetText("0 * * * * '/a.sh' # pentravisor-task: A\n" + kUserLines +
                                "0 * * * * '/b.sh' # pentravisor-task: B\n");
  const TScheduledTask renamed =
      TScheduledTask::ForProgram("A2", TTaskSchedule::WeeklyOn({5}, 18, 45), "/a2.sh");
  // Looking up "a" finds A, and the new line takes A's place even under a new name; WeeklyOn({5},
  // 18, 45) becomes 45 18 * * 5.
  scheduler_.Edit("a", renamed);
  EXPECT_EQ(CronText(), "45 18 * * 5 '/a2.sh' # pentravisor-task: A2\n" + kUserLines +
                            "0 * * * * '/b.sh' # pentravisor-task: B\n");
  // Renaming A2 to b clashes with the existing B, again without regard to case.
  EXPECT_THROW(scheduler_.Edit("A2", TScheduledTask::ForProgram("b", TTaskSchedule::HourlyAt(1), "/x.sh")),
               Error);
}

TEST_F(TaskSchedulerTest, DuplicateAndUnknownNamesAreRefused) {
  scheduler_.Create(TScheduledTask::ForProgram("Import", TTaskSchedule::HourlyAt(0), "/i.sh"));
  // Snapshot used at the end to show that none of the refused calls changed the crontab.
  const std::string before = CronText();
  try {
    scheduler_.Create(TScheduledTask::ForProgram("IMPORT", TTaskSchedule::HourlyAt(1), "/j.sh"));
    FAIL() << "duplicate accepted";
  } catch (const Error& error) {
    EXPECT_EQ(error.Message(), "A task named IMPORT already exists.");
  }
  try {
    scheduler_.Delete("Other");
    FAIL() << "unknown name accepted";
  } catch (const Error& error) {
    EXPECT_EQ(error.Message(), "Task Other not exists.");
  }
  EXPECT_THROW(scheduler_.Edit("Other", TScheduledTask::ForProgram("x", TTaskSchedule::HourlyAt(1), "/x")), Error);
  EXPECT_THROW(scheduler_.RunNow("Other"), Error);
  EXPECT_EQ(CronText(), before);
}

TEST_F(TaskSchedulerTest, ALineBreakInNameOrProgramNeverAddsACrontabLine) {
  crontab_.SetText(kUserLines);
  // A line break in the name, in the program or in a raw expression would end the task line early
  // and start another one.
  const std::vector<TScheduledTask> hostile = {
      TScheduledTask::ForProgram("x\n* * * * * touch /tmp/pwned", TTaskSchedule::HourlyAt(0), "/x.sh"),
      TScheduledTask::ForProgram("x", TTaskSchedule::HourlyAt(0), "/x.sh\n* * * * * touch /tmp/pwned"),
      TScheduledTask{"x", TTaskSchedule{TScheduleKind::Expression, 0, 0, {}, "* * * * *\n* * * * *"}, "/x.sh"},
  };
  for (const TScheduledTask& task : hostile) {
    EXPECT_THROW(scheduler_.Create(task), Error);
    EXPECT_THROW(scheduler_.Edit("x", task), Error);
  }
  EXPECT_EQ(CronText(), kUserLines);
}

TEST_F(TaskSchedulerTest, AFailedCrontabWriteIsReported) {
  // The crontab's own error text follows the prefix in the message.
  crontab_.FailWrites(true);
  try {
    scheduler_.Create(TScheduledTask::ForProgram("A", TTaskSchedule::HourlyAt(0), "/a.sh"));
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.Message(), "Can not write the crontab: crontab: installing new crontab failed");
  }
}

TEST_F(TaskSchedulerTest, AMissingCrontabProgramIsReported) {
  // The scheduler is built on a crontab program name that cannot be found, so even List fails.
  const TTaskScheduler scheduler{TCronTab("pentravisor-no-such-crontab")};
  EXPECT_THROW(scheduler.List(), Error);
}

TEST_F(TaskSchedulerTest, RunNowStartsTheTaskAtOnce) {
  // The marker name holds a space and the program name an apostrophe, so both must survive
  // quoting.
  const std::string marker = dir_.Path("ran it");
  const std::string program = dir_.Write("job's.sh", "#!/bin/sh\necho done > \"$(dirname \"$0\")/ran it\"\n");
  chmod(program.c_str(), 0755);
  scheduler_.Create(TScheduledTask::ForProgram("Job", TTaskSchedule::DailyAt(3, 0), program));

  // The lowercase "job" finds the task named Job.
  scheduler_.RunNow("job");

  // The task runs on its own; wait for its mark, a bounded while.
  EXPECT_TRUE(testing::WaitUntil([&] { return std::filesystem::exists(marker); }));
}

}  // namespace
}  // namespace pentra
