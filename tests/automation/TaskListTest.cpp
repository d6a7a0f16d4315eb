/*
 * Tests for TTaskList, the table over a TTaskScheduler, and for the cron service check. Refresh
 * reads the crontab at a fixed time and builds one row per marked task: name, schedule in words,
 * next run and command. DeleteQuestion, Delete and RunNow take a row index and act through the
 * scheduler. CheckCronService looks for a crontab program and scans a proc-like folder for a
 * running cron daemon.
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
#include "automation/BatchScript.h"
#include "automation/CronService.h"
#include "automation/TaskList.h"

namespace pentra {
namespace {

const TLocalTime kNow{2024, 5, 6, 12, 0};  // a Monday

class TaskListTest : public ::testing::Test {
protected:
  testing::FakeCrontab crontab_;
  testing::TempDir dir_;
  TTaskScheduler scheduler_;
  // Members are built in declaration order, so scheduler_ exists before list_ binds to it.
  TTaskList list_{scheduler_};
};

TEST_F(TaskListTest, RowsShowTheTasksInWordsAndNothingElseOfTheCrontab) {
  // Only lines with the task marker become rows; the MAILTO line and the unmarked backup job do
  // not.
  crontab_.SetText(
      "MAILTO=me\n"
      "30 2 * * * '/jobs/a b.sh' # pentravisor-task: Nightly\n"
      "15 3 * * * /usr/bin/backup\n"
      "0 6 31 2 * '/x.sh' # pentravisor-task: Never\n"
      "@reboot '/y.sh' # pentravisor-task: Start\n"
      "*/20 9 * * 1-5 /usr/bin/poll # pentravisor-task: Poll\n");
  list_.Refresh(kNow);
  // A schedule with a known wording is described in words, and any other expression is shown raw.
  // 31 February has Never as its next run. The command column keeps the quoting as it stands in
  // the crontab.
  EXPECT_EQ(list_.Rows(), (std::vector<TTaskRow>{
                              {"Nightly", "Every day at 02:30", "Tue 2024-05-07 02:30", "'/jobs/a b.sh'"},
                              {"Never", "0 6 31 2 *", "Never", "'/x.sh'"},
                              {"Start", "At system start", "At system start", "'/y.sh'"},
                              {"Poll", "*/20 9 * * 1-5", "Tue 2024-05-07 09:00", "/usr/bin/poll"},
                          }));
}

TEST_F(TaskListTest, DeleteAsksByNameAndKeepsEveryOtherLineByteForByte) {
  // A commented-out task line is not a task, and the tab and doubled spaces must survive the
  // delete unchanged.
  const std::string foreign = "MAILTO=me\n# 0 1 * * * '/old.sh' # pentravisor-task: Old\n\t15 3 * * *  /usr/bin/backup  \n";
  crontab_.SetText(foreign + "0 1 * * * '/a.sh' # pentravisor-task: A\n");
  list_.Refresh(kNow);
  ASSERT_EQ(list_.Tasks().size(), 1u);
  EXPECT_EQ(list_.DeleteQuestion(0), "Delete task A?");
  list_.Delete(0);
  EXPECT_EQ(crontab_.Text(), foreign);
}

TEST_F(TaskListTest, RunNowTellsWhereTheLogOfABatchScriptGoes) {
  // The log name holds an apostrophe, and the RunNow message must still show it as given.
  const std::string log = dir_.Path("logs/it's.log");
  // A batch script whose program only leaves a mark beside itself.
  const std::string program = dir_.Write("bin/program", "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n");
  chmod(program.c_str(), 0755);
  const std::string script = dir_.Path("job.sh");
  WriteBatchScript(script, BatchScriptText(program, "session", "/jobs/s.xif", log));
  const std::string other = dir_.Write("other.sh", "#!/bin/sh\n");
  chmod(other.c_str(), 0755);
  scheduler_.Create(TScheduledTask::ForProgram("Job", TTaskSchedule::HourlyAt(0), script));
  scheduler_.Create(TScheduledTask::ForProgram("Other", TTaskSchedule::HourlyAt(0), other));
  list_.Refresh(kNow);

  // RunNow returns at once while the script runs in the background, hence the bounded wait for its
  // mark.
  EXPECT_EQ(list_.RunNow(0), "Task Job started in the background. Its log goes to " + log + ".");
  EXPECT_TRUE(testing::WaitUntil([&] { return std::filesystem::exists(dir_.Path("bin/ran")); }));
  EXPECT_EQ(list_.RunNow(1), "Task Other started in the background. It names no log file, and its output is not kept.");
  // A --log= option on a plain command is not reported as a log file.
  EXPECT_EQ(TaskLogFile(TScheduledTask{"x", TTaskSchedule::HourlyAt(0), "/bin/true --log=x"}), std::nullopt);
}

TEST(CronServiceTest, MissingCrontabOrDaemonIsSaidWithTheWayToGetIt) {
  testing::TempDir proc;
  // Each numbered folder holds a comm file with a process name; systemd and bash are not a cron
  // daemon.
  proc.Write("1/comm", "systemd\n");
  proc.Write("4242/comm", "bash\n");
  EXPECT_FALSE(CheckCronService("/bin/sh", proc.Path()).DaemonRunning);
  proc.Write("77/comm", "cron\n");
  // A cron entry counts as a running daemon, and with a crontab present there is nothing to
  // report.
  const TCronServiceState running = CheckCronService("sh", proc.Path());
  EXPECT_TRUE(running.HasCrontab);
  EXPECT_TRUE(running.DaemonRunning);
  EXPECT_EQ(running.Message(), "");

  const TCronServiceState missing = CheckCronService("pentravisor-no-such-crontab", proc.Path());
  EXPECT_FALSE(missing.HasCrontab);
  EXPECT_NE(missing.Message().find("sudo apt install cron"), std::string::npos) << missing.Message();
  // Built directly as crontab present but daemon stopped, to reach the enable hint without a real
  // system.
  const TCronServiceState stopped{true, false};
  EXPECT_NE(stopped.Message().find("sudo systemctl enable --now cron"), std::string::npos) << stopped.Message();
}

}  // namespace
}  // namespace pentra
