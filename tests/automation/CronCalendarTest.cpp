/*
 * Tests TCronCalendar, which reads a cron expression, lists the next run times after a given local
 * time, and refuses a malformed expression with an Error naming the expression and the reason.
 * Runs formats each run with Text() as weekday, date and time, so the expected lists read like a
 * calendar.
 */
#include <gtest/gtest.h>

#include "app/Error.h"
#include "automation/CronCalendar.h"

namespace pentra {
namespace {

// Three runs are asked for by default. An expression that never comes due, such as February 31st
// or @reboot, gives an empty list.
std::vector<std::string> Runs(const std::string& expression, const TLocalTime& after, int count = 3) {
  std::vector<std::string> texts;
  for (const TLocalTime& run : TCronCalendar(expression).NextRuns(after, count)) texts.push_back(run.Text());
  return texts;
}

// Friday, 31 December 2027, 23:58.
const TLocalTime kYearEnd{2027, 12, 31, 23, 58};

TEST(CronCalendarTest, NextRunsFollowCronsReading) {
  const std::vector<std::tuple<std::string, TLocalTime, std::vector<std::string>>> cases = {
      // The asked minute itself never counts; minutes roll into hours, days and years.
      {"* * * * *", kYearEnd, {"Fri 2027-12-31 23:59", "Sat 2028-01-01 00:00", "Sat 2028-01-01 00:01"}},
      {"58 23 * * *", kYearEnd, {"Sat 2028-01-01 23:58", "Sun 2028-01-02 23:58", "Mon 2028-01-03 23:58"}},
      {"5 * * * *", TLocalTime{2024, 5, 6, 10, 4}, {"Mon 2024-05-06 10:05", "Mon 2024-05-06 11:05", "Mon 2024-05-06 12:05"}},
      {"*/20 8-9 * * *", TLocalTime{2024, 5, 6, 9, 40}, {"Tue 2024-05-07 08:00", "Tue 2024-05-07 08:20", "Tue 2024-05-07 08:40"}},
      {"30 2 * * mon-WED,Fri", TLocalTime{2024, 5, 8, 3, 0}, {"Fri 2024-05-10 02:30", "Mon 2024-05-13 02:30", "Tue 2024-05-14 02:30"}},
      {"0 0 * * 7", TLocalTime{2024, 5, 6, 0, 0}, {"Sun 2024-05-12 00:00", "Sun 2024-05-19 00:00", "Sun 2024-05-26 00:00"}},
      // Months without the 31st are left out; February 29th waits for a leap year.
      {"0 6 31 * *", TLocalTime{2024, 3, 31, 7, 0}, {"Fri 2024-05-31 06:00", "Wed 2024-07-31 06:00", "Sat 2024-08-31 06:00"}},
      {"0 0 29 feb *", TLocalTime{2024, 3, 1, 0, 0}, {"Tue 2028-02-29 00:00", "Sun 2032-02-29 00:00", "Fri 2036-02-29 00:00"}},
      // Both day fields restricted: either one will do; one of them "*": both must match.
      {"0 12 13 * 5", TLocalTime{2024, 9, 1, 0, 0}, {"Fri 2024-09-06 12:00", "Fri 2024-09-13 12:00", "Fri 2024-09-20 12:00"}},
      {"0 12 13 * *", TLocalTime{2024, 9, 1, 0, 0}, {"Fri 2024-09-13 12:00", "Sun 2024-10-13 12:00", "Wed 2024-11-13 12:00"}},
      {"0 12 */10 * 5", TLocalTime{2024, 9, 1, 0, 0}, {"Fri 2024-10-11 12:00", "Fri 2024-11-01 12:00", "Fri 2025-01-31 12:00"}},
      {"@monthly", TLocalTime{2024, 1, 31, 0, 0}, {"Thu 2024-02-01 00:00", "Fri 2024-03-01 00:00", "Mon 2024-04-01 00:00"}},
      {"@yearly", kYearEnd, {"Sat 2028-01-01 00:00", "Mon 2029-01-01 00:00", "Tue 2030-01-01 00:00"}},
      {"0 0 31 2 *", kYearEnd, {}},
      {"@reboot", kYearEnd, {}},
  };
  for (const auto& [expression, after, runs] : cases) EXPECT_EQ(Runs(expression, after), runs) << expression;
  // @reboot has no calendar runs; AtStartOnly tells it apart, and keywords match in any case.
  EXPECT_TRUE(TCronCalendar("@Reboot").AtStartOnly());
  EXPECT_FALSE(TCronCalendar("@daily").AtStartOnly());
}

TEST(CronCalendarTest, ExpressionsCronWouldRefuseSayWhatIsWrong) {
  // Each message is "Invalid schedule: ", the expression as given, then the reason in parentheses.
  // Day of week takes 0-7 while an unknown word is quoted back.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "five fields are needed: minute, hour, day of month, month, day of week"},
      {"0 0 * *", "five fields are needed: minute, hour, day of month, month, day of week"},
      {"0 0 * * * rm", "five fields are needed: minute, hour, day of month, month, day of week"},
      {"@every", "unknown keyword"},
      {"60 * * * *", "minute 60 is not in 0-59"},
      {"0 24 * * *", "hour 24 is not in 0-23"},
      {"0 0 0 * *", "day of month 0 is not in 1-31"},
      {"0 0 * 13 *", "month 13 is not in 1-12"},
      {"0 0 * * 8", "day of week 8 is not in 0-7"},
      {"0 0 * * sunday", "\"sunday\" is not a day of week"},
      {"0 0 * * $(id)", "\"$(id)\" is not a day of week"},
      {"0 0 * * 1,,2", "an empty item in the day of week field"},
      {"*/0 * * * *", "the step \"0\" is not a positive number"},
      {"5/10 * * * *", "a step needs \"*\" or a range before it: 5/10"},
      {"0 17-9 * * *", "the range 17-9 goes backwards"},
  };
  for (const auto& [expression, reason] : cases) {
    try {
      TCronCalendar calendar(expression);
      // This is reached only when the constructor accepted the expression.
      ADD_FAILURE() << "accepted: " << expression;
    } catch (const Error& error) {
      EXPECT_EQ(error.Message(), "Invalid schedule: " + expression + " (" + reason + ")");
    }
  }
}

}  // namespace
}  // namespace pentra
