#pragma once
// When a scheduled task runs: every hour at a minute, every day at a time, every week on
// some days at a time, every month on a day at a time, or any cron expression.
#include <string>
#include <string_view>
#include <vector>

namespace pentra {

enum class TScheduleKind { Hourly, Daily, Weekly, Monthly, Expression };

struct TTaskSchedule {
  TScheduleKind Kind = TScheduleKind::Daily;
  int Minute = 0;             // 0..59
  int Hour = 0;               // 0..23, daily, weekly and monthly
  std::vector<int> Weekdays;  // 0 Sunday .. 6 Saturday, weekly
  std::string Expression;     // five cron fields or an @ keyword, expression kind
  int MonthDay = 1;           // 1..31, monthly (months without that day are left out)

  static TTaskSchedule HourlyAt(int minute);
  static TTaskSchedule DailyAt(int hour, int minute);
  static TTaskSchedule WeeklyOn(std::vector<int> weekdays, int hour, int minute);
  static TTaskSchedule MonthlyOn(int day, int hour, int minute);
  static TTaskSchedule AsExpression(std::string expression);
  // Recognises the hourly, daily, weekly and monthly forms again; anything else stays an
  // expression.
  static TTaskSchedule FromCronExpression(std::string_view expression);

  // The schedule as cron writes it; raises "Invalid schedule: ..." for values out of range
  // and for expressions cron would not take (see CronCalendar.h).
  std::string CronExpression() const;
  // "Every hour at minute 05", "Every day at 02:30", "Every week on Mon, Wed at 02:30",
  // "Every month on day 15 at 02:30"; an @ keyword in such words, any other expression as
  // it stands.
  std::string Description() const;

  bool operator==(const TTaskSchedule&) const = default;
};

}  // namespace pentra
