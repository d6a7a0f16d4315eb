/*
 * Turns a cron expression into sets of allowed minutes, hours, days, months and weekdays, then
 * walks forward through the calendar to the next minutes they allow. The constructor splits the
 * expression, expands an @ keyword into five fields, and has one TFieldReader per field turn each
 * comma-separated item into bits. NextAfter and DayMatches consult only those bitsets and the two
 * star flags. NextRuns chains NextAfter, each search starting from the previous result.
 */
#include "automation/CronCalendar.h"

#include <array>
#include <charconv>
#include <chrono>
#include <ctime>

#include "app/Error.h"
#include "app/TextUtils.h"

namespace pentra {

namespace {

using namespace std::chrono;

constexpr std::array<std::string_view, 7> kDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonthNames = {"jan", "feb", "mar", "apr", "may", "jun",
                                                          "jul", "aug", "sep", "oct", "nov", "dec"};

// The @ keywords and the fields they stand for.
struct TKeyword {
  std::string_view Name;
  std::string_view Fields;
};
// @reboot has no fields and is not listed; the constructor handles it apart.
constexpr std::array<TKeyword, 7> kKeywords = {{{"@yearly", "0 0 1 1 *"},
                                                {"@annually", "0 0 1 1 *"},
                                                {"@monthly", "0 0 1 * *"},
                                                {"@weekly", "0 0 * * 0"},
                                                {"@daily", "0 0 * * *"},
                                                {"@midnight", "0 0 * * *"},
                                                {"@hourly", "0 * * * *"}}};

// One field's frame: its name in messages, its range and its names (months from 1, days
// of the week from 0).
struct TFieldFrame {
  std::string_view What;
  int Low;
  int High;
  // Names[i] stands for FirstNamed + i, e.g. month "mar" is 1 + 2 = 3 and day "Sun" is 0 + 0 = 0;
  // frames without names leave Names null.
  const std::string_view* Names = nullptr;
  size_t NameCount = 0;
  int FirstNamed = 0;
};

class TFieldReader {
public:
  TFieldReader(std::string_view expression, const TFieldFrame& frame) : expression_(expression), frame_(frame) {}

  // The values the field selects, as bits from 0 to High.
  std::vector<bool> Read(std::string_view field) const {
    std::vector<bool> bits(frame_.High + 1, false);
    for (const std::string& item : Split(field, ',')) ReadItem(item, bits);
    return bits;
  }

private:
  [[noreturn]] void Fail(const std::string& reason) const {
    throw Error("Invalid schedule: " + std::string(expression_) + " (" + reason + ")");
  }

  int Number(std::string_view text) const {
    // A name is tried before the text is read as a number; the number must take the whole text and
    // lie within Low..High.
    for (size_t i = 0; i < frame_.NameCount; ++i) {
      if (SameText(text, frame_.Names[i])) return frame_.FirstNamed + static_cast<int>(i);
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
      Fail("\"" + std::string(text) + "\" is not a " + std::string(frame_.What));
    if (value < frame_.Low || value > frame_.High)
      Fail(std::string(frame_.What) + " " + std::to_string(value) + " is not in " + std::to_string(frame_.Low) + "-" +
           std::to_string(frame_.High));
    return value;
  }

  void ReadItem(std::string_view item, std::vector<bool>& bits) const {
    if (item.empty()) Fail("an empty item in the " + std::string(frame_.What) + " field");
    const size_t slash = item.find('/');
    const std::string_view base = item.substr(0, slash);
    int step = 1;
    if (slash != std::string_view::npos) {
      const std::string_view stepText = item.substr(slash + 1);
      const auto [end, ec] = std::from_chars(stepText.data(), stepText.data() + stepText.size(), step);
      // A step must be a whole positive number: zero would never advance the filling loop below.
      if (stepText.empty() || ec != std::errc() || end != stepText.data() + stepText.size() || step < 1)
        Fail("the step \"" + std::string(stepText) + "\" is not a positive number");
    }
    int first = frame_.Low;
    int last = frame_.High;
    if (base != "*") {
      const size_t dash = base.find('-');
      first = Number(base.substr(0, dash));
      last = dash == std::string_view::npos ? first : Number(base.substr(dash + 1));
      // Not every cron takes a step after a single value: it needs "*" or a range.
      if (dash == std::string_view::npos && slash != std::string_view::npos)
        Fail("a step needs \"*\" or a range before it: " + std::string(item));
      // Example: "1-10/3" sets 1, 4, 7 and 10; "10-1" is refused here, and "5/2" just above.
      if (first > last) Fail("the range " + std::string(base) + " goes backwards");
    }
    for (int value = first; value <= last; value += step) bits[value] = true;
  }

  std::string_view expression_;
  const TFieldFrame& frame_;
};

template <size_t N>
std::bitset<N> Bits(const std::vector<bool>& values) {
  std::bitset<N> bits;
  for (size_t i = 0; i < N && i < values.size(); ++i) bits[i] = values[i];
  return bits;
}

// The first set bit at or after from; -1 when none.
template <size_t N>
int FirstFrom(const std::bitset<N>& bits, int from) {
  // A from of N, reached by hour + 1 after the last hour, gives -1 straight away.
  for (size_t i = from; i < N; ++i) {
    if (bits[i]) return static_cast<int>(i);
  }
  return -1;
}

std::string TwoDigits(int value) { return PadLeft(std::to_string(value), 2, '0'); }

}  // namespace

std::vector<std::string> CronFields(std::string_view text) {
  std::vector<std::string> fields;
  size_t pos = 0;
  while ((pos = text.find_first_not_of(" \t", pos)) != std::string_view::npos) {
    const size_t end = std::min(text.find_first_of(" \t", pos), text.size());
    fields.emplace_back(text.substr(pos, end - pos));
    pos = end;
  }
  return fields;
}

std::string_view WeekdayName(int day) { return kDayNames.at(day); }

std::string TLocalTime::Text() const {
  // The weekday is derived from the date through chrono's civil calendar; c_encoding numbers
  // Sunday 0, as WeekdayName does.
  const weekday day{sys_days{year{Year} / month{static_cast<unsigned>(Month)} / static_cast<unsigned>(Day)}};
  return std::string(WeekdayName(static_cast<int>(day.c_encoding()))) + " " + std::to_string(Year) + "-" +
         TwoDigits(Month) + "-" + TwoDigits(Day) + " " + TwoDigits(Hour) + ":" + TwoDigits(Minute);
}

TLocalTime CurrentLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0, hence the adjustments.
  return TLocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

TCronCalendar::TCronCalendar(std::string_view expression) {
  std::vector<std::string> fields = CronFields(expression);
  // A single field starting with @ is a keyword, compared in lower case. A known one is swapped
  // for its five fields. @reboot leaves the bitsets empty and returns. An unknown one is still one
  // field and fails.
  if (fields.size() == 1 && fields[0].starts_with('@')) {
    const std::string keyword = ToLowerAscii(fields[0]);
    atStart_ = keyword == "@reboot";
    for (const TKeyword& known : kKeywords) {
      if (known.Name == keyword) fields = CronFields(known.Fields);
    }
    if (atStart_) return;
    if (fields.size() == 1) throw Error("Invalid schedule: " + std::string(expression) + " (unknown keyword)");
  }
  if (fields.size() != 5)
    throw Error("Invalid schedule: " + std::string(expression) +
                " (five fields are needed: minute, hour, day of month, month, day of week)");
  const TFieldFrame frames[5] = {{"minute", 0, 59},
                                 {"hour", 0, 23},
                                 {"day of month", 1, 31},
                                 {"month", 1, 12, kMonthNames.data(), kMonthNames.size(), 1},
                                 {"day of week", 0, 7, kDayNames.data(), kDayNames.size(), 0}};
  minutes_ = Bits<60>(TFieldReader(expression, frames[0]).Read(fields[0]));
  hours_ = Bits<24>(TFieldReader(expression, frames[1]).Read(fields[1]));
  days_ = Bits<32>(TFieldReader(expression, frames[2]).Read(fields[2]));
  months_ = Bits<13>(TFieldReader(expression, frames[3]).Read(fields[3]));
  const std::vector<bool> weekdays = TFieldReader(expression, frames[4]).Read(fields[4]);
  weekdays_ = Bits<7>(weekdays);
  // Read gives day-of-week bits 0..7; Bits<7> drops bit 7, so it is folded into Sunday by hand.
  if (weekdays[7]) weekdays_[0] = true;  // 7 is Sunday too
  daysStar_ = fields[2].starts_with('*');
  weekdaysStar_ = fields[4].starts_with('*');
}

bool TCronCalendar::DayMatches(int month, int day, int weekday) const {
  if (!months_[month]) return false;
  // Example: "0 0 13 * 5" restricts both day fields and runs on every 13th and every Friday; "0 0
  // 13 * *" runs only on the 13th, since the star field matches every weekday.
  if (daysStar_ || weekdaysStar_) return days_[day] && weekdays_[weekday];
  return days_[day] || weekdays_[weekday];
}

std::optional<TLocalTime> TCronCalendar::NextAfter(const TLocalTime& time) const {
  if (atStart_) return std::nullopt;
  // The next minute: a job never starts twice in the minute it was asked in.
  int fromHour = time.Hour;
  int fromMinute = time.Minute + 1;
  // Example: asked at 23:59, the minute becomes 60, then the hour 24, so the search starts at
  // 00:00 of the next day.
  if (fromMinute == 60) fromMinute = 0, ++fromHour;
  sys_days date{year{time.Year} / month{static_cast<unsigned>(time.Month)} / static_cast<unsigned>(time.Day)};
  if (fromHour == 24) fromHour = 0, date += days{1};
  // Every day of a leap-year cycle and then some: a date that matches comes within it, or
  // never (the 29th of February can be eight years away).
  for (int n = 0; n < 366 * 9; ++n, date += days{1}, fromHour = 0, fromMinute = 0) {
    const year_month_day ymd{date};
    const int month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    if (!DayMatches(month, day, static_cast<int>(weekday{date}.c_encoding()))) continue;
    // Hours come in rising order. The first hour with an allowed minute gives the answer, searched
    // from fromMinute only in the hour the search began in; after the first day the search starts
    // at 00:00.
    for (int hour = FirstFrom(hours_, fromHour); hour >= 0; hour = FirstFrom(hours_, hour + 1)) {
      const int minute = FirstFrom(minutes_, hour == fromHour ? fromMinute : 0);
      if (minute >= 0) return TLocalTime{static_cast<int>(ymd.year()), month, day, hour, minute};
    }
  }
  // Reached only when no allowed date exists within the window, e.g. "0 0 30 2 *".
  return std::nullopt;
}

std::vector<TLocalTime> TCronCalendar::NextRuns(const TLocalTime& after, int count) const {
  std::vector<TLocalTime> runs;
  TLocalTime from = after;
  while (static_cast<int>(runs.size()) < count) {
    const std::optional<TLocalTime> next = NextAfter(from);
    // NextAfter gives nothing for @reboot and for days that never come, so fewer than count runs
    // can result; a count of zero or less gives none.
    if (!next) break;
    runs.push_back(*next);
    from = *next;
  }
  return runs;
}

}  // namespace pentra
