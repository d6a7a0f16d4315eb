#pragma once
// When a scheduled task runs: every hour at a minute, every day at a time, every week on
// some days at a time, or any cron expression.
#include <string>
#include <string_view>
#include <vector>

namespace pentra {

enum class TScheduleKind { Hourly, Daily, Weekly, Expression };

struct TTaskSchedule {
  TScheduleKind Kind = TScheduleKind::Daily;
  int Minute = 0;             // 0..59
  int Hour = 0;               // 0..23, daily and weekly
  std::vector<int> Weekdays;  // 0 Sunday .. 6 Saturday, weekly
  std::string Expression;     // five cron fields or an @ keyword, expression kind

  static TTaskSchedule HourlyAt(int minute);
  static TTaskSchedule DailyAt(int hour, int minute);
  static TTaskSchedule WeeklyOn(std::vector<int> weekdays, int hour, int minute);
  // Recognises the hourly, daily and weekly forms again; anything else stays an expression.
  static TTaskSchedule FromCronExpression(std::string_view expression);

  // The schedule as cron writes it; raises "Invalid schedule: ..." for values out of range
  // and for expressions that are not five cron fields or one @ keyword.
  std::string CronExpression() const;
  // "Every hour at minute 05", "Every day at 02:30", "Every week on Mon, Wed at 02:30".
  std::string Description() const;

  bool operator==(const TTaskSchedule&) const = default;
};

}  // namespace pentra
