#include "automation/CronSchedule.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "app/Error.h"
#include "app/TextUtils.h"

namespace pentra {

namespace {

constexpr std::array<std::string_view, 7> kDayNames = {"Sun", "Mon", "Tue", "Wed",
                                                       "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 8> kKeywords = {
    "@reboot", "@yearly", "@annually", "@monthly", "@weekly", "@daily", "@midnight", "@hourly"};

[[noreturn]] void RaiseInvalid(std::string_view what) {
  throw Error("Invalid schedule: " + std::string(what));
}

std::vector<std::string> Fields(std::string_view text) {
  std::vector<std::string> fields;
  size_t pos = 0;
  while (true) {
    pos = text.find_first_not_of(" \t", pos);
    if (pos == std::string_view::npos) break;
    const size_t end = std::min(text.find_first_of(" \t", pos), text.size());
    fields.emplace_back(text.substr(pos, end - pos));
    pos = end;
  }
  return fields;
}

// A cron field: digits, names, "*", "/", "," and "-" only, so that no field can carry a
// blank, a line break or anything the shell would read.
bool IsCronField(std::string_view field) {
  return !field.empty() && std::all_of(field.begin(), field.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           c == '*' || c == '/' || c == ',' || c == '-';
  });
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

std::string ValidExpression(std::string_view expression) {
  const std::vector<std::string> fields = Fields(expression);
  if (fields.size() == 1 &&
      std::find(kKeywords.begin(), kKeywords.end(), ToLowerAscii(fields[0])) != kKeywords.end())
    return ToLowerAscii(fields[0]);
  if (fields.size() != 5 || !std::all_of(fields.begin(), fields.end(), IsCronField))
    RaiseInvalid(expression);
  return Join(fields, " ");
}

}  // namespace

TTaskSchedule TTaskSchedule::HourlyAt(int minute) {
  return TTaskSchedule{TScheduleKind::Hourly, minute, 0, {}, {}};
}

TTaskSchedule TTaskSchedule::DailyAt(int hour, int minute) {
  return TTaskSchedule{TScheduleKind::Daily, minute, hour, {}, {}};
}

TTaskSchedule TTaskSchedule::WeeklyOn(std::vector<int> weekdays, int hour, int minute) {
  std::sort(weekdays.begin(), weekdays.end());
  weekdays.erase(std::unique(weekdays.begin(), weekdays.end()), weekdays.end());
  return TTaskSchedule{TScheduleKind::Weekly, minute, hour, std::move(weekdays), {}};
}

TTaskSchedule TTaskSchedule::FromCronExpression(std::string_view expression) {
  const std::vector<std::string> f = Fields(expression);
  TTaskSchedule expressionKind{TScheduleKind::Expression, 0, 0, {}, Join(f, " ")};
  int minute = 0;
  int hour = 0;
  if (f.size() != 5 || f[2] != "*" || f[3] != "*" || !ParseNumber(f[0], 0, 59, minute))
    return expressionKind;
  if (f[1] == "*") return f[4] == "*" ? HourlyAt(minute) : expressionKind;
  if (!ParseNumber(f[1], 0, 23, hour)) return expressionKind;
  if (f[4] == "*") return DailyAt(hour, minute);
  std::vector<int> days;
  for (const std::string& item : Split(f[4], ',')) {
    int day = 0;
    if (!ParseNumber(item, 0, 6, day)) return expressionKind;
    days.push_back(day);
  }
  return WeeklyOn(std::move(days), hour, minute);
}

std::string TTaskSchedule::CronExpression() const {
  if (Kind == TScheduleKind::Expression) return ValidExpression(Expression);
  CheckRange(Minute, 0, 59, "minute");
  if (Kind == TScheduleKind::Hourly) return std::to_string(Minute) + " * * * *";
  CheckRange(Hour, 0, 23, "hour");
  const std::string time = std::to_string(Minute) + " " + std::to_string(Hour) + " * * ";
  if (Kind == TScheduleKind::Daily) return time + "*";
  if (Weekdays.empty()) RaiseInvalid("no day of the week");
  std::vector<std::string> days;
  for (int day : Weekdays) {
    CheckRange(day, 0, 6, "day of the week");
    days.push_back(std::to_string(day));
  }
  return time + Join(days, ",");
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
        days.emplace_back(day >= 0 && day < 7 ? kDayNames[day] : std::to_string(day));
      return "Every week on " + Join(days, ", ") + " at " + time;
    }
    case TScheduleKind::Expression:
      break;
  }
  return Trim(Expression);
}

}  // namespace pentra
