/*
 * Tests the schedule and crontab-line types. TTaskSchedule turns its hourly, daily, weekly,
 * monthly and free-expression kinds into a cron expression and a description, and is recognised
 * back from an expression. FormatTaskLine and ParseTaskLine write and read one crontab line: the
 * schedule, the quoted program, and a trailing tag comment holding the task's name. Out-of-range
 * schedules, and names or programs that could add lines or shift fields, are refused with an
 * Error.
 */
#include <gtest/gtest.h>

#include "app/Error.h"
#include "automation/CronTask.h"

namespace pentra {
namespace {

TEST(CronScheduleTest, EachKindAsCronWritesIt) {
  // WeeklyOn sorts its days and drops repeats, so {3, 1, 3} gives "1,3". A free expression is
  // written with its blanks collapsed, yet its description keeps the text as given. A keyword is
  // lowercased and described by the time it stands for.
  const std::vector<std::tuple<TTaskSchedule, std::string, std::string>> cases = {
      {TTaskSchedule::HourlyAt(5), "5 * * * *", "Every hour at minute 05"},
      {TTaskSchedule::DailyAt(2, 30), "30 2 * * *", "Every day at 02:30"},
      {TTaskSchedule::WeeklyOn({3, 1, 3}, 22, 0), "0 22 * * 1,3", "Every week on Mon, Wed at 22:00"},
      {TTaskSchedule{TScheduleKind::Expression, 0, 0, {}, " */15  8-17 * * 1-5 "}, "*/15 8-17 * * 1-5",
       "*/15  8-17 * * 1-5"},
      {TTaskSchedule::MonthlyOn(15, 2, 30), "30 2 15 * *", "Every month on day 15 at 02:30"},
      {TTaskSchedule{TScheduleKind::Expression, 0, 0, {}, "@Daily"}, "@daily", "Every day at 00:00"},
      {TTaskSchedule::AsExpression("@reboot"), "@reboot", "At system start"},
      {TTaskSchedule::AsExpression("@weekly"), "@weekly", "Every week on Sun at 00:00"},
  };
  for (const auto& [schedule, expression, description] : cases) {
    EXPECT_EQ(schedule.CronExpression(), expression);
    EXPECT_EQ(schedule.Description(), description);
  }
}

TEST(CronScheduleTest, CronExpressionsAreRecognisedAgain) {
  // Only shapes a kind can build come back as that kind, and "3,1" is weekly on Mon and Wed. A day
  // range, a step, both day fields set, or a keyword stays an expression.
  const std::vector<std::pair<std::string, TTaskSchedule>> cases = {
      {"5 * * * *", TTaskSchedule::HourlyAt(5)},
      {"30 2 * * *", TTaskSchedule::DailyAt(2, 30)},
      {"0 22 * * 3,1", TTaskSchedule::WeeklyOn({1, 3}, 22, 0)},
      {"0 22 * * 1-5", TTaskSchedule{TScheduleKind::Expression, 0, 0, {}, "0 22 * * 1-5"}},
      {"0 22 1 * *", TTaskSchedule::MonthlyOn(1, 22, 0)},
      {"0 22 1 * 1", TTaskSchedule::AsExpression("0 22 1 * 1")},
      {"0 22 1-2 * *", TTaskSchedule::AsExpression("0 22 1-2 * *")},
      {"*/5 * * * *", TTaskSchedule{TScheduleKind::Expression, 0, 0, {}, "*/5 * * * *"}},
      {"@reboot", TTaskSchedule{TScheduleKind::Expression, 0, 0, {}, "@reboot"}},
  };
  for (const auto& [expression, schedule] : cases)
    EXPECT_EQ(TTaskSchedule::FromCronExpression(expression), schedule) << expression;
}

TEST(CronScheduleTest, SchedulesOutOfRangeOrNotCronAreRefused) {
  // Weekly needs at least one day within 0-6, and monthly days run 1-31. A free expression is read
  // as cron would, so extra words, a line break adding a second job, command text and unknown
  // keywords are all refused.
  const std::vector<TTaskSchedule> cases = {
      TTaskSchedule::HourlyAt(60),
      TTaskSchedule::DailyAt(24, 0),
      TTaskSchedule::DailyAt(1, -1),
      TTaskSchedule::WeeklyOn({}, 1, 0),
      TTaskSchedule::WeeklyOn({7}, 1, 0),
      TTaskSchedule::MonthlyOn(0, 1, 0),
      TTaskSchedule::MonthlyOn(32, 1, 0),
      TTaskSchedule::AsExpression("61 * * * *"),
      TTaskSchedule{TScheduleKind::Expression, 0, 0, {}, "0 0 * * * rm -rf ~"},
      TTaskSchedule{TScheduleKind::Expression, 0, 0, {}, "0 0 * *"},
      TTaskSchedule{TScheduleKind::Expression, 0, 0, {}, "0 0 * * *\n* * * * * evil"},
      TTaskSchedule{TScheduleKind::Expression, 0, 0, {}, "0 0 * * $(evil)"},
      TTaskSchedule{TScheduleKind::Expression, 0, 0, {}, "@every"},
      TTaskSchedule{TScheduleKind::Expression, 0, 0, {}, ""},
  };
  for (const TTaskSchedule& schedule : cases) {
    try {
      schedule.CronExpression();
      // This is reached only if CronExpression did not throw; the expression and minute show which
      // case slipped through.
      ADD_FAILURE() << "accepted: " << schedule.Expression << " " << schedule.Minute;
    } catch (const Error& error) {
      EXPECT_TRUE(error.Message().starts_with("Invalid schedule: ")) << error.Message();
    }
  }
}

TEST(CronTaskTest, TaskLineHoldsScheduleQuotedProgramAndTag) {
  const TScheduledTask task =
      TScheduledTask::ForProgram("Nightly import", TTaskSchedule::DailyAt(2, 30), "/home/u/my jobs/a%b.sh");
  // The path is single-quoted for its space, and % is written as \% because cron turns a bare % in
  // the command into a line break.
  EXPECT_EQ(FormatTaskLine(task),
            "30 2 * * * '/home/u/my jobs/a\\%b.sh' # pentravisor-task: Nightly import");
  EXPECT_EQ(task.Program(), "/home/u/my jobs/a%b.sh");
}

TEST(CronTaskTest, LinesReadBackAsTheTasksWritten) {
  const std::vector<TScheduledTask> tasks = {
      TScheduledTask::ForProgram("a", TTaskSchedule::HourlyAt(0), "/x.sh"),
      TScheduledTask::ForProgram("Import der Bestellungen ünd Ärger", TTaskSchedule::WeeklyOn({0, 6}, 7, 5),
                                 "/it's here/# pentravisor-task: fake.sh"),
      TScheduledTask{"raw", TTaskSchedule{TScheduleKind::Expression, 0, 0, {}, "@hourly"},
                     "/usr/bin/run --rate 50% > /dev/null"},
  };
  for (const TScheduledTask& task : tasks) {
    // A round trip must give an equal task, even with umlauts in the name or a raw command whose %
    // is escaped and read back.
    const auto parsed = ParseTaskLine(FormatTaskLine(task));
    ASSERT_TRUE(parsed.has_value()) << FormatTaskLine(task);
    EXPECT_EQ(*parsed, task) << FormatTaskLine(task);
  }
  // The tag text inside the quoted path must not be taken as the line's own tag.
  EXPECT_EQ(ParseTaskLine(FormatTaskLine(tasks[1]))->Program(), "/it's here/# pentravisor-task: fake.sh");
}

TEST(CronTaskTest, NamesAndCommandsThatCouldBreakTheLineAreRefused) {
  const TTaskSchedule daily = TTaskSchedule::DailyAt(1, 0);
  // Empty or blank names, names with a line break, #, or %, and programs with a line break or only
  // blanks are refused, since each could end the line early or move the tag.
  const std::vector<TScheduledTask> cases = {
      TScheduledTask::ForProgram("", daily, "/x.sh"),
      TScheduledTask::ForProgram("   ", daily, "/x.sh"),
      TScheduledTask::ForProgram("a\n* * * * * touch /tmp/evil", daily, "/x.sh"),
      TScheduledTask::ForProgram("a\rb", daily, "/x.sh"),
      TScheduledTask::ForProgram("a#b", daily, "/x.sh"),
      TScheduledTask::ForProgram("a%b", daily, "/x.sh"),
      TScheduledTask::ForProgram("ok", daily, "/x\n* * * * * touch /tmp/evil"),
      TScheduledTask{"ok", daily, "/x.sh\r\n* * * * * evil"},
      TScheduledTask{"ok", daily, "  "},
  };
  for (const TScheduledTask& task : cases) {
    try {
      const std::string line = FormatTaskLine(task);
      ADD_FAILURE() << "accepted: " << line;
    } catch (const Error&) {
    }
  }
}

TEST(CronTaskTest, OnlyTaggedJobLinesAreTasks) {
  // Plain comments, jobs without the tag, commented-out task lines, four schedule fields, a line
  // with no command, and a tag with no name are not tasks.
  for (const std::string line : {"", "MAILTO=me", "# pentravisor-task: x", "15 3 * * * /usr/bin/backup",
                                 "  # 0 1 * * * '/x.sh' # pentravisor-task: old", "0 1 * * # pentravisor-task: x",
                                 "0 1 * * * # pentravisor-task: x", "0 1 * * * '/x.sh' # pentravisor-task: "})
    EXPECT_FALSE(ParseTaskLine(line).has_value()) << line;
}

}  // namespace
}  // namespace pentra
