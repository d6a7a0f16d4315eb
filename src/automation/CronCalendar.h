#pragma once
// What a cron schedule means in time: a cron expression read field by field the way cron
// reads it, and the next minutes at which cron starts a job on it, in the machine's local
// (wall-clock) time.
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pentra {

// One minute of local time.
struct TLocalTime {
  int Year = 1970;
  int Month = 1;  // 1..12
  int Day = 1;    // 1..31
  int Hour = 0;
  int Minute = 0;

  auto operator<=>(const TLocalTime&) const = default;
  // "Mon 2024-05-06 02:30".
  std::string Text() const;
};

TLocalTime CurrentLocalTime();

// "Sun", "Mon" ... "Sat" for 0 to 6.
std::string_view WeekdayName(int day);

// The blank-separated fields of a schedule.
std::vector<std::string> CronFields(std::string_view expression);

class TCronCalendar {
public:
  // Five fields (minute, hour, day of month, month, day of week: numbers, three-letter
  // names, "*", ranges a-b, steps */n or a-b/n, lists joined by ",") or one @ keyword.
  // Raises "Invalid schedule: " + the expression + " (" + what is wrong + ")".
  explicit TCronCalendar(std::string_view expression);

  // "@reboot": the job starts when cron starts, never at a time.
  bool AtStartOnly() const { return atStart_; }
  // The first start strictly after the time; none for "@reboot" and for a day that never
  // comes (the 31st of February).
  std::optional<TLocalTime> NextAfter(const TLocalTime& time) const;
  // Up to count starts after the time, in order.
  std::vector<TLocalTime> NextRuns(const TLocalTime& after, int count) const;

private:
  bool DayMatches(int month, int day, int weekday) const;

  std::bitset<60> minutes_;
  std::bitset<24> hours_;
  std::bitset<32> days_;      // 1..31
  std::bitset<13> months_;    // 1..12
  std::bitset<7> weekdays_;   // 0 Sunday .. 6 Saturday
  // Cron's day rule: when both day fields are restricted (neither starts with "*"), a day
  // that matches either of them runs; otherwise both must match.
  bool daysStar_ = false;
  bool weekdaysStar_ = false;
  bool atStart_ = false;
};

}  // namespace pentra
