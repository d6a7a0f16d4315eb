/*
 * Reads number, month, AM/PM, date-order and language facts from the environment's POSIX locale,
 * and keeps one process-wide copy of them. ReadPosixLocaleFacts opens a locale object, queries
 * each item and falls back to the LocaleFacts defaults wherever the locale gives nothing.
 * GetLocaleFacts fills the shared holder on its first call, under the holder's mutex.
 * SetLocaleFacts replaces the facts and marks them loaded, so the locale is never read after that.
 */
#include "app/LocaleFacts.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <mutex>

namespace pentra {

namespace {

// The text from nl_langinfo_l belongs to the locale object, so it is copied here before the caller
// frees that object. A null or empty answer gives the fallback.
std::string Fact(nl_item item, locale_t locale, const std::string& fallback) {
  const char* value = nl_langinfo_l(item, locale);
  return value && *value ? std::string(value) : fallback;
}

// The locale name the environment asks for, as the C library looks it up.
std::string EnvironmentLocaleName() {
  // Only the first non-empty variable counts, checked in this order; with none set the name is
  // "C".
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) return value;
  return "C";
}

// The short date format puts the day ("%d" or "%e") before the month ("%m", "%b").
bool DayFirst(const std::string& dateFormat) {
  // "%d/%m/%Y" gives dayAt 0 and monthAt 3, so the result is true; "%m/%d/%y" gives false. A
  // format with no month field is always false.
  size_t dayAt = std::string::npos, monthAt = std::string::npos;
  for (size_t i = 0; i + 1 < dateFormat.size(); ++i) {
    if (dateFormat[i] != '%') continue;
    const char field = dateFormat[i + 1];
    if ((field == 'd' || field == 'e') && dayAt == std::string::npos) dayAt = i;
    if ((field == 'm' || field == 'b') && monthAt == std::string::npos) monthAt = i;
  }
  return dayAt < monthAt && monthAt != std::string::npos;
}

std::string LanguageName(locale_t locale) {
  const std::string language = Fact(_NL_IDENTIFICATION_LANGUAGE, locale, "");
  const std::string territory = Fact(_NL_IDENTIFICATION_TERRITORY, locale, "");
  // Without an identification language, the environment's raw locale name stands in.
  if (language.empty()) return EnvironmentLocaleName();
  return territory.empty() ? language : language + " (" + territory + ")";
}

struct FactsHolder {
  std::mutex lock;
  bool loaded = false;
  LocaleFacts facts;
};

FactsHolder& Holder() {
  static FactsHolder holder;
  return holder;
}

}  // namespace

LocaleFacts ReadPosixLocaleFacts() {
  LocaleFacts facts;
  locale_t locale = newlocale(LC_ALL_MASK, "", nullptr);
  // The environment may name a locale that cannot be opened, so "C" is tried next; if neither
  // opens, the defaults come back unchanged.
  if (!locale) locale = newlocale(LC_ALL_MASK, "C", nullptr);
  if (!locale) return facts;
  facts.decimalSeparator = Fact(RADIXCHAR, locale, facts.decimalSeparator);
  // This falls back to empty rather than the default ",", so a locale without grouping writes no
  // separator.
  facts.thousandSeparator = Fact(THOUSEP, locale, "");
  static constexpr nl_item kShortMonths[12] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                               ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
  static constexpr nl_item kLongMonths[12] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                              MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
  for (size_t i = 0; i < 12; ++i) {
    facts.shortMonthNames[i] = Fact(kShortMonths[i], locale, facts.shortMonthNames[i]);
    facts.longMonthNames[i] = Fact(kLongMonths[i], locale, facts.longMonthNames[i]);
  }
  // Locales without AM/PM words keep the English ones, so "am/pm" formats stay readable.
  facts.amWord = Fact(AM_STR, locale, facts.amWord);
  facts.pmWord = Fact(PM_STR, locale, facts.pmWord);
  facts.dayFirst = DayFirst(Fact(D_FMT, locale, ""));
  facts.languageName = LanguageName(locale);
  freelocale(locale);
  return facts;
}

const LocaleFacts& GetLocaleFacts() {
  FactsHolder& holder = Holder();
  std::lock_guard guard(holder.lock);
  if (!holder.loaded) {
    holder.facts = ReadPosixLocaleFacts();
    holder.loaded = true;
  }
  return holder.facts;
}

void SetLocaleFacts(const LocaleFacts& facts) {
  FactsHolder& holder = Holder();
  std::lock_guard guard(holder.lock);
  holder.facts = facts;
  holder.loaded = true;
}

}  // namespace pentra
