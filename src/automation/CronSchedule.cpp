/*
 * Converts between the schedule kinds a task window offers and cron expressions. The factory
 * functions fill TTaskSchedule for each kind, and FromCronExpression maps five plain fields back
 * onto them when it can. CronExpression writes a schedule as cron text after checking its ranges,
 * and Description puts it in words. Expressions are checked by building a TCronCalendar, so they
 * meet the same rules as the calendar that computes their runs.
 */
#include "automation/CronSchedule.h"

#include <algorithm>
#include <charconv>

#include "app/Error.h"
#include "app/TextUtils.h"
#include "automation/CronCalendar.h"

namespace pentra {

namespace {

[[noreturn]] void RaiseInvalid(std::string_view what) {
  throw Error("Invalid schedule: " + std::string(what));
}

bool ParseNumber(std::string_view text, int low, int high, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

std::string TwoDigits(int value) {
  return PadLeft(std::to_string(value), 2, '0');
}

void CheckRange(int value, int low, int high, std::string_view what) {
  if (value < low || value > high) RaiseInvalid(std::string(what) + " " + std::to_string(value));
}

// The expression as cron gets it: its fields joined by one blank, a keyword in lower case.
std::string ValidExpression(std::string_view expression) {
  TCronCalendar{expression};  // raises for anything cron would not take
  const std::vector<std::string> fields = CronFields(expression);
  // One field can only be a keyword, since the calendar took it; e.g. " @Daily " becomes "@daily",
  // and "0  2 * * *" becomes "0 2 * * *".
  return fields.size() == 1 ? ToLowerAscii(fields[0]) : Join(fields, " ");
}

// An @ keyword in words; empty for anything else.
std::string KeywordDescription(std::string_view expression) {
  const std::string keyword = ToLowerAscii(Trim(expression));
  if (keyword == "@reboot") return "At system start";
  if (keyword == "@yearly" || keyword == "@annually") return "Every year on 1 Jan at 00:00";
  // Keywords are described through the matching kinds so the words agree, e.g. "@weekly" gives
  // "Every week on Sun at 00:00".
  if (keyword == "@monthly") return TTaskSchedule::MonthlyOn(1, 0, 0).Description();
  if (keyword == "@weekly") return TTaskSchedule::WeeklyOn({0}, 0, 0).Description();
  if (keyword == "@daily" || keyword == "@midnight") return TTaskSchedule::DailyAt(0, 0).Description();
  if (keyword == "@hourly") return TTaskSchedule::HourlyAt(0).Description();
  return {};
}

}  // namespace

TTaskSchedule TTaskSchedule::HourlyAt(int minute) {
  return TTaskSchedule{TScheduleKind::Hourly, minute, 0, {}, {}};
}

TTaskSchedule TTaskSchedule::DailyAt(int hour, int minute) {
  return TTaskSchedule{TScheduleKind::Daily, minute, hour, {}, {}};
}

TTaskSchedule TTaskSchedule::MonthlyOn(int day, int hour, int minute) {
  return TTaskSchedule{TScheduleKind::Monthly, minute, hour, {}, {}, day};
}

TTaskSchedule TTaskSchedule::AsExpression(std::string expression) {
  return TTaskSchedule{TScheduleKind::Expression, 0, 0, {}, std::move(expression)};
}

TTaskSchedule TTaskSchedule::WeeklyOn(std::vector<int> weekdays, int hour, int minute) {
  std::sort(weekdays.begin(), weekdays.end());
  // Sorted and without repeats, so {3, 1, 3} becomes {1, 3}, and the defaulted == treats day lists
  // given in any order alike.
  weekdays.erase(std::unique(weekdays.begin(), weekdays.end()), weekdays.end());
  return TTaskSchedule{TScheduleKind::Weekly, minute, hour, std::move(weekdays), {}};
}

TTaskSchedule TTaskSchedule::FromCronExpression(std::string_view expression) {
  const std::vector<std::string> f = CronFields(expression);
  const TTaskSchedule expressionKind = AsExpression(Join(f, " "));
  int minute = 0;
  int hour = 0;
  int day = 0;
  if (f.size() != 5 || f[3] != "*" || !ParseNumber(f[0], 0, 59, minute)) return expressionKind;
  if (f[2] != "*") {
    // Example: "0 3 15 * *" becomes MonthlyOn(15, 3, 0); a weekday restriction as well keeps it an
    // expression.
    const bool monthly = ParseNumber(f[1], 0, 23, hour) && ParseNumber(f[2], 1, 31, day) && f[4] == "*";
    return monthly ? MonthlyOn(day, hour, minute) : expressionKind;
  }
  if (f[1] == "*") return f[4] == "*" ? HourlyAt(minute) : expressionKind;
  if (!ParseNumber(f[1], 0, 23, hour)) return expressionKind;
  if (f[4] == "*") return DailyAt(hour, minute);
  std::vector<int> days;
  for (const std::string& item : Split(f[4], ',')) {
    int day = 0;
    // Only the numbers 0..6 are taken, so "30 2 * * 1,3" becomes weekly on Mon and Wed at 02:30,
    // while 7 or "mon" keeps the expression.
    if (!ParseNumber(item, 0, 6, day)) return expressionKind;
    days.push_back(day);
  }
  return WeeklyOn(std::move(days), hour, minute);
}

std::string TTaskSchedule::CronExpression() const {
  // Ranges are checked only for the members the kind uses; an hourly schedule, for example,
  // ignores Hour.
  if (Kind == TScheduleKind::Expression) return ValidExpression(Expression);
  CheckRange(Minute, 0, 59, "minute");
  if (Kind == TScheduleKind::Hourly) return std::to_string(Minute) + " * * * *";
  CheckRange(Hour, 0, 23, "hour");
  const std::string time = std::to_string(Minute) + " " + std::to_string(Hour) + " ";
  if (Kind == TScheduleKind::Daily) return time + "* * *";
  if (Kind == TScheduleKind::Monthly) {
    CheckRange(MonthDay, 1, 31, "day of the month");
    return time + std::to_string(MonthDay) + " * *";
  }
  if (Weekdays.empty()) RaiseInvalid("no day of the week");
  std::vector<std::string> days;
  for (int day : Weekdays) {
    CheckRange(day, 0, 6, "day of the week");
    days.push_back(std::to_string(day));
  }
  // Example: weekly on {1, 3} at 02:30 gives "30 2 * * 1,3".
  return time + "* * " + Join(days, ",");
}

std::string TTaskSchedule::Description() const {
  const std::string time = TwoDigits(Hour) + ":" + TwoDigits(Minute);
  switch (Kind) {
    case TScheduleKind::Hourly:
      return "Every hour at minute " + TwoDigits(Minute);
    case TScheduleKind::Daily:
      return "Every day at " + time;
    case TScheduleKind::Weekly: {
      std::vector<std::string> days;
      for (int day : Weekdays)
        days.emplace_back(day >= 0 && day < 7 ? std::string(WeekdayName(day)) : std::to_string(day));
      return "Every week on " + Join(days, ", ") + " at " + time;
    }
    case TScheduleKind::Monthly:
      return "Every month on day " + std::to_string(MonthDay) + " at " + time;
    case TScheduleKind::Expression:
      break;
  }
  const std::string keyword = KeywordDescription(Expression);
  return keyword.empty() ? Trim(Expression) : keyword;
}

}  // namespace pentra
