/*
 * Tests for TTaskDraft, the editable form behind the task pages. NewTask builds a name, a default
 * daily schedule and a quoted command from a program path, and EditTask loads a listed
 * TScheduledTask with Editing set. CheckName, CheckSchedule and CheckProgram each throw Error with
 * the text a page shows. NextRuns and Preview turn a schedule into upcoming run times or a
 * message. Save writes through a TTaskScheduler into the crontab held by FakeCrontab.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "FakeCrontab.h"
#include "TempDir.h"
#include "app/Error.h"
#include "automation/TaskDraft.h"
#include "automation/TaskScheduler.h"

namespace pentra {
namespace {

// Returns the message of the Error the check throws, or an empty string when it throws none; any
// other exception type reaches the test itself, so an empty result means the check passed.
std::string MessageOf(const std::function<void()>& check) {
  try {
    check();
  } catch (const Error& error) {
    return error.Message();
  }
  return "";
}

TEST(TaskDraftTest, ANewTaskIsNamedAfterItsProgramAndRunsItQuoted) {
  const TTaskDraft draft = TTaskDraft::NewTask("/home/u/my jobs/orders.session.sh");
  EXPECT_FALSE(draft.Editing());
  // Only the last extension is dropped, so orders.session.sh gives orders.session.
  EXPECT_EQ(draft.Name, "orders.session");
  EXPECT_EQ(draft.Program(), "/home/u/my jobs/orders.session.sh");
  EXPECT_EQ(draft.Schedule, TTaskSchedule::DailyAt(2, 0));
  // DailyAt(2, 0) becomes minute 0, hour 2, any day; the path is single-quoted because it holds a
  // space, and the marker comment after it carries the task name.
  EXPECT_EQ(draft.CrontabLine(), "0 2 * * * '/home/u/my jobs/orders.session.sh' # pentravisor-task: orders.session");
}

TEST(TaskDraftTest, EachPageChecksWhatItShows) {
  testing::TempDir dir;
  const std::string script = dir.Write("job.sh", "#!/bin/sh\n");
  chmod(script.c_str(), 0755);
  const std::string plain = dir.Write("plain.txt", "");
  const std::vector<TScheduledTask> existing = {
      TScheduledTask::ForProgram("Nightly", TTaskSchedule::DailyAt(1, 0), script)};
  // A fixed clock keeps the schedule checks independent of the real date.
  const TLocalTime now{2024, 5, 6, 12, 0};

  const auto nameMessage = [&](const std::string& name) {
    TTaskDraft draft = TTaskDraft::NewTask(script);
    draft.Name = name;
    return MessageOf([&] { draft.CheckName(existing); });
  };
  // '#' would start a crontab comment and '%' has a meaning of its own in a crontab command, so a
  // name holding either is refused.
  EXPECT_EQ(nameMessage("orders #2"), "Invalid task name: a task name can not hold '#', '%' or control characters.");
  EXPECT_EQ(nameMessage("50%"), "Invalid task name: a task name can not hold '#', '%' or control characters.");
  EXPECT_EQ(nameMessage("  "), "Please enter a task name.");
  // The clash check ignores case, so nightly matches the existing Nightly.
  EXPECT_EQ(nameMessage("nightly"), "A task named nightly already exists.");
  EXPECT_EQ(nameMessage("Weekly"), "");
  // The task being edited may keep its own name, in any case.
  TTaskDraft edited = TTaskDraft::EditTask(existing[0]);
  edited.Name = "NIGHTLY";
  EXPECT_EQ(MessageOf([&] { edited.CheckName(existing); }), "");

  const auto scheduleMessage = [&](const TTaskSchedule& schedule) {
    TTaskDraft draft = TTaskDraft::NewTask(script);
    draft.Schedule = schedule;
    return MessageOf([&] { draft.CheckSchedule(now); });
  };
  // Day 31 is accepted because some months have it; only a date that never occurs, such as 30
  // February below, is refused.
  EXPECT_EQ(scheduleMessage(TTaskSchedule::MonthlyOn(31, 2, 0)), "");
  EXPECT_EQ(scheduleMessage(TTaskSchedule::AsExpression("@reboot")), "");
  EXPECT_EQ(scheduleMessage(TTaskSchedule::AsExpression("0 0 30 2 *")),
            "Invalid schedule: 0 0 30 2 * (that day never comes)");
  EXPECT_EQ(scheduleMessage(TTaskSchedule::AsExpression("0 0 * * 9")),
            "Invalid schedule: 0 0 * * 9 (day of week 9 is not in 0-7)");
  EXPECT_EQ(scheduleMessage(TTaskSchedule::WeeklyOn({}, 2, 0)), "Invalid schedule: no day of the week");

  const auto programMessage = [&](const std::string& program) {
    return MessageOf([&] { TTaskDraft::NewTask(program).CheckProgram(); });
  };
  EXPECT_EQ(programMessage(script), "");
  EXPECT_EQ(programMessage(" "), "Please enter the program of the task.");
  EXPECT_EQ(programMessage(dir.Path("gone.sh")), "File " + dir.Path("gone.sh") + " not exists.");
  // The plain file exists but was never given the execute bit.
  EXPECT_EQ(programMessage(plain), "File " + plain + " is not executable.");
}

TEST(TaskDraftTest, TheNextRunsShowWhatAScheduleMeans) {
  TTaskDraft draft;
  const TLocalTime now{2024, 5, 6, 12, 0};  // a Monday
  // From Monday 12:00: HourlyAt(15) still fits this hour. Today's 02:30 has passed, so the daily
  // runs start Tuesday. WeeklyOn({1, 5}) means Monday and Friday, and a run at exactly now is not
  // counted, so Friday comes first. MonthlyOn(31) skips June, which has 30 days. The expression
  // fires every 30 minutes in hours 9 and 10 on weekdays.
  const std::vector<std::pair<TTaskSchedule, std::vector<std::string>>> cases = {
      {TTaskSchedule::HourlyAt(15), {"Mon 2024-05-06 12:15", "Mon 2024-05-06 13:15", "Mon 2024-05-06 14:15"}},
      {TTaskSchedule::DailyAt(2, 30), {"Tue 2024-05-07 02:30", "Wed 2024-05-08 02:30", "Thu 2024-05-09 02:30"}},
      {TTaskSchedule::WeeklyOn({1, 5}, 12, 0), {"Fri 2024-05-10 12:00", "Mon 2024-05-13 12:00", "Fri 2024-05-17 12:00"}},
      {TTaskSchedule::MonthlyOn(31, 6, 0), {"Fri 2024-05-31 06:00", "Wed 2024-07-31 06:00", "Sat 2024-08-31 06:00"}},
      {TTaskSchedule::AsExpression("*/30 9-10 * * 1-5"), {"Tue 2024-05-07 09:00", "Tue 2024-05-07 09:30", "Tue 2024-05-07 10:00"}},
  };
  for (const auto& [schedule, runs] : cases) {
    draft.Schedule = schedule;
    std::vector<std::string> texts;
    for (const TLocalTime& run : draft.NextRuns(now)) texts.push_back(run.Text());
    EXPECT_EQ(texts, runs) << schedule.Description();
  }
  // A valid preview lists the same three runs as NextRuns, one per line under a heading.
  EXPECT_EQ(draft.Preview(now).Text, "Next runs:\n" + cases.back().second[0] + "\n" + cases.back().second[1] + "\n" +
                                        cases.back().second[2]);
  draft.Schedule = TTaskSchedule::AsExpression("@reboot");
  EXPECT_EQ(draft.Preview(now).Text, "Runs each time cron starts, which is when the computer starts.");
  // With only four fields, NextRuns throws, while Preview catches the error and reports it with
  // Valid false.
  draft.Schedule = TTaskSchedule::AsExpression("0 0 * *");
  EXPECT_THROW(draft.NextRuns(now), Error);
  EXPECT_FALSE(draft.Preview(now).Valid);
  EXPECT_EQ(draft.Preview(now).Text,
            "Invalid schedule: 0 0 * * (five fields are needed: minute, hour, day of month, month, day of week)");
}

TEST(TaskDraftTest, AnEditedTaskKeepsACommandItDoesNotChange) {
  testing::FakeCrontab crontab;
  // The command was not written by a draft, so it is neither quoted nor escaped.
  crontab.SetText("MAILTO=me\n@hourly /usr/bin/run --rate 50% # pentravisor-task: Raw\n");
  TTaskScheduler scheduler;
  TTaskDraft draft = TTaskDraft::EditTask(scheduler.List().at(0));
  EXPECT_TRUE(draft.Editing());
  // Program() gives back the command exactly as it stands in the line.
  EXPECT_EQ(draft.Program(), "/usr/bin/run --rate 50%");
  draft.SetProgram(draft.Program());  // the page hands the same text back
  draft.Name = "Raw rate";
  draft.Save(scheduler);
  // Handing back the same text keeps the command unquoted; on save the '%' is written as \%, and
  // the MAILTO line stays as it was.
  EXPECT_EQ(crontab.Text(), "MAILTO=me\n@hourly /usr/bin/run --rate 50\\% # pentravisor-task: Raw rate\n");

  draft = TTaskDraft::EditTask(scheduler.List().at(0));
  draft.SetProgram("/opt/new job.sh");
  draft.Schedule = TTaskSchedule::WeeklyOn({6}, 7, 5);
  draft.Save(scheduler);
  // A changed program is quoted like a new task's path, and WeeklyOn({6}, 7, 5) becomes 5 7 * * 6.
  EXPECT_EQ(crontab.Text(), "MAILTO=me\n5 7 * * 6 '/opt/new job.sh' # pentravisor-task: Raw rate\n");
}

}  // namespace
}  // namespace pentra
