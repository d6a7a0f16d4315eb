/*
 * Builds the process-wide, ordered list of date formats from short templates. Each template names
 * pattern parts in braces, which Expand replaces with their regular expressions while recording
 * the date part each capture group gives. Every format gets two patterns: one for detection, with
 * the fraction digits as its name counts them, and one for reading, with any 1 to 9 fraction
 * digits. Each format also gets a day/month order read off the template's start and a serial flag
 * for the "Excel" names. The table is built on the first call of DateFormatTable and kept for the
 * rest of the process, and its order is the trial order.
 */
#include "values/DateFormatTable.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "app/Error.h"

namespace pentra {

namespace {

// One part of the patterns: its name as the table below writes it between braces, its
// regular expression, and what each capture group of it gives.
struct TPatternPart {
  std::string_view name;
  std::string_view expression;
  std::optional<TDatePart> group;  // nothing for a part without capture group
};

using enum TDatePart;

// Expand counts groups by this list, so a part with a group must hold exactly one capturing group
// and a part without one must hold none; TZ writes its inner group as (?: ) and so keeps the count
// right. MW, AP and DIG can match empty text, which leaves the check of such words and digits to
// reading. Names are found by a linear search.
const TPatternPart kPatternParts[] = {
    {"D", R"(([1|2][0-9]|3[0-1]|0?[0-9]))", {Day}},
    {"D2", R"(([1|2][0-9]|3[0-1]|0[0-9]))", {Day}},
    {"M", R"((1[0-2]|0?[0-9]))", {Month}},
    {"M2", R"((1[0-2]|0[0-9]))", {Month}},
    {"MW", R"(([^\d\s\-\\]*))", {MonthWord}},
    {"Y4", R"((\d{4}))", {Year}},
    {"Y2", R"((\d{2}))", {TwoDigitYear}},
    {"C", R"((19|20))", {Century}},
    {"H", R"((2[0-4]|1[0-9]|0?[0-9]))", {Hour}},
    {"N", R"(([0-5]?[0-9]))", {Minute}},
    {"S", R"((0?[0-9]|[1-5][0-9]))", {Second}},
    {"F1", R"((\d))", {Fraction}},
    {"F3", R"((\d{3}))", {Fraction}},
    {"F6", R"((\d{6}))", {Fraction}},
    {"F7", R"((\d{7}))", {Fraction}},
    {"F9", R"((\d{9}))", {Fraction}},
    {"FR", R"((\d{1,9}))", {Fraction}},
    {"AP", R"(([^\d\s]*))", {DayPeriod}},
    // An offset has its sign: digits without one are no offset.
    {"TZ", R"(([+-]\d{2}(?::?\d{2})?))", {Offset}},
    {"WD", R"(\w{3})", std::nullopt},
    {"_", R"(\s+)", std::nullopt},
    {"DIG", R"((\d*))", {None}},
    {"DIG5", R"((\d{1,5}))", {None}},
};

// Trial order matters: the first pattern that matches names the format.
constexpr std::pair<std::string_view, std::string_view> kFormats[] = {
    {"dd/mon/yyyy:hh24:mi:ss TZR", R"(^{D}/{MW}/{Y4}:{H}:{N}:{S}{_}{TZ}$)"},
    {"mon dd yyyy hh:miAM", R"(^{MW}{_}{D}{_}{Y4}{_}{H}:{N}{AP}$)"},
    {"mm/dd/yyyy", R"(^{M}/{D}/{Y4}$)"},
    {"yyyy.mm.dd", R"(^{Y4}\.{M}\.{D}$)"},
    {"dd/mm/yyyy", R"(^{D}/{M}/{Y4}$)"},
    {"dd.mm.yyyy", R"(^{D}\.{M}\.{Y4}$)"},
    {"dd-mm-yyyy", R"(^{D}-{M}-{Y4}$)"},
    {"dd mon yyyy", R"(^{D}{_}{MW}{_}{Y4}$)"},
    {"mon dd, yyyy", R"(^{MW}{_}{D},{_}{Y4}$)"},
    {"hh24:mi:ss", R"(^{H}:{N}:{S}$)"},
    {"mon dd yyyy hh:mi:ss:fffAM", R"(^{MW}{_}{D}{_}{Y4}{_}{H}:{N}:{S}:{F3}{AP}$)"},
    {"mm-dd-yyyy", R"(^{M}-{D}-{Y4}$)"},
    {"yyyy/mm/dd", R"(^{Y4}/{M}/{D}$)"},
    {"yyyymmdd", R"(^{C}{Y2}{M2}{D2}$)"},
    {"yyyymmddhh24miss", R"(^{Y4}{M2}{D2}{H}{N}{S}$)"},
    {"dd mon yyyy hh24:mi:ss:fff", R"(^{D}{_}{MW}{_}{Y4}{_}{H}:{N}:{S}:{F3}$)"},
    {"hh24:mi:ss:fff", R"(^{H}:{N}:{S}:{F3}$)"},
    {"hh24:mi:ss AM", R"(^{H}:{N}:{S}{_}{AP}$)"},
    {"yyyy-mm-dd hh24:mi:ss", R"(^{Y4}-{M}-{D}{_}{H}:{N}:{S}$)"},
    {"yyyy-mm-dd hh24:mi", R"(^{Y4}-{M}-{D}{_}{H}:{N}$)"},
    {"yyyymmdd hh24:mi:ss", R"(^{Y4}{M2}{D2}{_}{H}:{N}:{S}$)"},
    {"yyyy-mm-dd hh24:mi:ss.f", R"(^{Y4}-{M}-{D}{_}{H}:{N}:{S}\.{F1}$)"},
    {"yyyy-mm-dd hh24:mi:ss.ff", R"(^{Y4}-{M}-{D}{_}{H}:{N}:{S}\.{Y2}$)"},
    {"yyyy-mm-dd hh24:mi:ss.fff", R"(^{Y4}-{M}-{D}{_}{H}:{N}:{S}\.{F3}$)"},
    {"yyyy-mm-ddThh24:mi:ss.fff", R"(^{Y4}-{M}-{D}T{H}:{N}:{S}\.{F3}$)"},
    {"yyyy.mm.dd hh24:mi:ss.fff", R"(^{Y4}.{M}.{D}{_}{H}:{N}:{S}\.{F3}$)"},
    {"yyyy mm dd hh24:mi:ss", R"(^{Y4}{_}{M}{_}{D}{_}{H}:{N}:{S}$)"},
    {"mm/dd/yy", R"(^{M}/{D}/{Y2}$)"},
    // With dots the day comes first: 15.03.24 is the 15th of March 2024.
    {"dd.mm.yy", R"(^{D}\.{M}\.{Y2}$)"},
    {"yy.mm.dd", R"(^{Y2}\.{M}\.{D}$)"},
    {"dd/mm/yy", R"(^{D}/{M}/{Y2}$)"},
    {"dd-mm-yy", R"(^{D}-{M}-{Y2}$)"},
    {"dd mon yy", R"(^{D}{_}{MW}{_}{Y2}$)"},
    {"mon dd, yy", R"(^{MW}{_}{D},{_}{Y2}$)"},
    {"mm-dd-yy", R"(^{M}-{D}-{Y2}$)"},
    {"yy/mm/dd", R"(^{Y2}/{M}/{D}$)"},
    {"yymmdd", R"(^{Y2}{M2}{D2}$)"},
    {"yyyymm", R"(^{Y4}{M2}$)"},
    {"yyyy-mm", R"(^{Y4}-{M2}$)"},
    {"mm/dd/yy hh:mi:ss AM", R"(^{M}/{D}/{Y2}{_}{H}:{N}:{S}{_}{AP}$)"},
    {"yyyy-mm-dd", R"(^{Y4}-{M}-{D}$)"},
    {"dd/mm/yyyy hh24:mi:ss", R"(^{D}/{M}/{Y4}{_}{H}:{N}:{S}$)"},
    {"mm.dd.yyyy hh24.mi.ss", R"(^{M}\.{D}\.{Y4}{_}{H}\.{N}\.{S}$)"},
    {"yyyy/mm/dd hh24:mi", R"(^{Y4}/{M}/{D}{_}{H}:{N}$)"},
    {"dd/mm/yyyy hh24:mi", R"(^{D}/{M}/{Y4}{_}{H}:{N}$)"},
    {"dd-mon-yy", R"(^{D}-{MW}-{Y2}$)"},
    {"yyyy/mm/dd AM hh:mi:ss", R"(^{Y4}/{M}/{D}{_}{AP}{_}{H}:{N}:{S}$)"},
    {"yyyy-mm-dd AM hh:mi:ss", R"(^{Y4}-{M}-{D}{_}{AP}{_}{H}:{N}:{S}$)"},
    {"yyyy-mm-dd-hh24.mi.ss.ffffff", R"(^{Y4}-{M}-{D}-{H}\.{N}\.{S}\.{F6}$)"},
    {"yyyy-mm-dd hh24:mi:ss.ffffff", R"(^{Y4}-{M}-{D}{_}{H}:{N}:{S}\.{F6}$)"},
    {"yyyy-mm-dd hh24:mi:ss.fffffff", R"(^{Y4}-{M}-{D}{_}{H}:{N}:{S}\.{F7}$)"},
    {"yyyy-mm-dd hh24:mi:ss.fffffffff", R"(^{Y4}-{M}-{D}{_}{H}:{N}:{S}\.{F9}$)"},
    {"yyyy-mm-dd hh24:mi:ss.fffffff TZR", R"(^{Y4}-{M}-{D}{_}{H}:{N}:{S}\.{F7}{_}{TZ}$)"},
    {"yyyy-mm-dd hh24:mi:ss.ffffffTZR", R"(^{Y4}-{M}-{D}{_}{H}:{N}:{S}\.{F6}{TZ}$)"},
    {"dy, dd mon yyyy", R"(^{WD},{_}{D}{_}{MW}{_}{Y4}$)"},
    {"dy, dd mon yyyy hh24:mi:ss TZR", R"(^{WD},{_}{D}{_}{MW}{_}{Y4}{_}{H}:{N}:{S}{_}{TZ}$)"},
    {"dy mon dd yyyy hh24:mi:ss GMTTZR",
     R"(^{WD}{_}{MW}{_}{D}{_}{Y4}{_}{H}:{N}:{S}{_}(GMT){TZ}$)"},
    {"dy mon dd hh24:mi:ss TZR yyyy", R"(^{WD}{_}{MW}{_}{D}{_}{H}:{N}:{S}{_}{TZ}{_}{Y4}$)"},
    {"ISODate", R"(^ISODATE)"},
    {"yyyy-mm-dd hh24:mi:ssTZR", R"(^{Y4}-{M}-{D}{_}{H}:{N}:{S}{TZ}$)"},
    {"yyyy-mm-dd hh24:mi:ssZ", R"(^{Y4}-{M}-{D}{_}{H}:{N}:{S}Z$)"},
    {"yyyy-mm-ddThh24:mi:ssZ", R"(^{Y4}-{M}-{D}T{H}:{N}:{S}Z$)"},
    {"yyyy-mm-ddThh24:mi:ss.fffZ", R"(^{Y4}-{M}-{D}T{H}:{N}:{S}\.{F3}Z$)"},
    {"yyyy-mm-ddThh24:mi:ss.ffffffZ", R"(^{Y4}-{M}-{D}T{H}:{N}:{S}\.{F6}Z$)"},
    {"yyyy-mm-ddThh24:mi:ss.ffffff", R"(^{Y4}-{M}-{D}T{H}:{N}:{S}\.{F6}$)"},
    {"yyyy-mm-ddThh24:mi:ss", R"(^{Y4}-{M}-{D}T{H}:{N}:{S}$)"},
    {"yyyy-mm-ddThh24:mi:ssTZR", R"(^{Y4}-{M}-{D}T{H}:{N}:{S}{TZ}$)"},
    {"yyyy-mm-ddThh24:mi:ss.fffTZR", R"(^{Y4}-{M}-{D}T{H}:{N}:{S}\.{F3}{TZ}$)"},
    {"dd.mm.yyyy.", R"(^{D}\.{M}\.{Y4}\.$)"},
    {"dd.mm.yyyy. hh24:mi:ss", R"(^{D}\.{M}\.{Y4}\.{_}{H}:{N}:{S}$)"},
    {"dd.mm.yyyy hh24:mi:ss", R"(^{D}\.{M}\.{Y4}{_}{H}:{N}:{S}$)"},
    {"yyyy/mm/dd hh24:mi:ss", R"(^{Y4}/{M}/{D}{_}{H}:{N}:{S}$)"},
    {"mm/dd/yy hh24:mi:ss", R"(^{M}/{D}/{Y2}{_}{H}:{N}:{S}$)"},
    {"dd-mm-yy hh24:mi", R"(^{Y2}-{M}-{D}{_}{H}:{N}$)"},
    {"mm/dd/yyyy hh:mi:ss AM", R"(^{M}/{D}/{Y4}{_}{H}:{N}:{S}{_}{AP}$)"},
    {"dd/mm/yyyy hh:mi:ss AM", R"(^{D}/{M}/{Y4}{_}{H}:{N}:{S}{_}{AP}$)"},
    {"mm/dd/yy hh:mi AM", R"(^{M}/{D}/{Y2}{_}{H}:{N}{_}{AP}$)"},
    {"dd/mm/yyyy hh24.mi", R"(^{D}/{M}/{Y4}{_}{H}\.{N}$)"},
    {"yyyy_mm_dd_hh24:mi:ss", R"(^{Y4}_{M}_{D}_{H}:{N}:{S}$)"},
    {"yyyy_mm_dd hh24:mi:ss", R"(^{Y4}_{M}_{D}{_}{H}:{N}:{S}$)"},
    {"yyyy_mm_dd hh24_mi_ss", R"(^{Y4}_{M}_{D}{_}{H}_{N}_{S}$)"},
    {"yyyy:mm:dd", R"(^{Y4}:{M}:{D}$)"},
    {"yyyy:mm:dd hh24:mi:ss", R"(^{Y4}:{M}:{D}{_}{H}:{N}:{S}$)"},
    {"yyyy:mm:dd hh24:mi:ssTZR", R"(^{Y4}:{M}:{D}{_}{H}:{N}:{S}{TZ}$)"},
    {"yyyy-mm-dd hh24:mi:ss UTC", R"(^{Y4}-{M}-{D}{_}{H}:{N}:{S}{_}(UTC)$)"},
    // The other order of the formats above whose day and month trade places.
    {"dd/mm/yy hh:mi:ss AM", R"(^{D}/{M}/{Y2}{_}{H}:{N}:{S}{_}{AP}$)"},
    {"mm/dd/yyyy hh24:mi:ss", R"(^{M}/{D}/{Y4}{_}{H}:{N}:{S}$)"},
    {"mm/dd/yyyy hh24:mi", R"(^{M}/{D}/{Y4}{_}{H}:{N}$)"},
    {"dd/mm/yy hh24:mi:ss", R"(^{D}/{M}/{Y2}{_}{H}:{N}:{S}$)"},
    {"dd/mm/yy hh:mi AM", R"(^{D}/{M}/{Y2}{_}{H}:{N}{_}{AP}$)"},
    {"mm/dd/yyyy hh24.mi", R"(^{M}/{D}/{Y4}{_}{H}\.{N}$)"},
    {"hh:mi AM", R"(^{H}:{N}{_}{AP}$)"},
    {"Excel Time", R"(^0\.{DIG}$)"},
    {"Excel Date", R"(^{DIG5}$)"},
    {"Excel DateTime", R"(^{DIG5}\.{DIG}$)"},
};
// The build stops here when entries are added or removed without this count changing with them.
static_assert(std::size(kFormats) == 95);

// The expression of a template, and the part each of its capture groups gives. A group
// the template writes itself, such as "(GMT)", gives nothing.
TDatePattern Expand(std::string_view templ) {
  std::string expression;
  std::vector<TDatePart> parts;
  for (size_t pos = 0; pos < templ.size();) {
    if (templ[pos] != '{') {
      // Literal text is copied as it is. Each literal "(" counts as a capture group that gives
      // None, as with "(GMT)" and "(UTC)", so a literal parenthesis in a template must open a
      // capturing group for the parts to stay aligned.
      if (templ[pos] == '(') parts.push_back(TDatePart::None);
      expression += templ[pos++];
      continue;
    }
    // For a template with an unmatched "{", close is npos; substr then takes the rest of the
    // template as the name, and the check below throws.
    const size_t close = templ.find('}', pos);
    const std::string_view name = templ.substr(pos + 1, close - pos - 1);
    const auto part = std::find_if(std::begin(kPatternParts), std::end(kPatternParts),
                                   [&](const TPatternPart& p) { return p.name == name; });
    // An unknown name such as {X} throws Error while the table is built, that is, inside the first
    // DateFormatTable call.
    if (close == std::string_view::npos || part == std::end(kPatternParts))
      throw Error("Unknown pattern part {" + std::string(name) + "}");
    expression += part->expression;
    // Parts without a group (WD, _) add to the expression only. For example, ^{D}/{M}/{Y4}$ gives
    // the parts Day, Month, Year for its three groups.
    if (part->group) parts.push_back(*part->group);
    pos = close + 1;
  }
  return {TPcrePattern(std::move(expression)), std::move(parts)};
}

// The template values are read with: the fraction digits, however many the name counts
// (two of them written as a two-digit year), become 1 to 9 digits.
std::string ReadingTemplate(std::string_view templ) {
  std::string reading(templ);
  // Only the first occurrence of each is replaced. The "{S}\.{Y2}" entry catches the format whose
  // two fraction digits are written as a two-digit year ("yyyy-mm-dd hh24:mi:ss.ff"). Its reading
  // template then ends in {S}\.{FR}, so it reads "10:20:30.5" as well as "10:20:30.55".
  for (std::string_view fraction : {"{F1}", "{F3}", "{F6}", "{F7}", "{F9}", "{S}\\.{Y2}"}) {
    const size_t at = reading.find(fraction);
    if (at == std::string::npos) continue;
    const bool afterSecond = fraction.starts_with("{S}");
    reading.replace(at, fraction.size(), afterSecond ? "{S}\\.{FR}" : "{FR}");
  }
  return reading;
}

TDayMonthOrder OrderOf(std::string_view templ) {
  for (std::string_view separator : {"/", "-"}) {
    // Only the start of the template counts: "^{D}/{M}" or "^{D}-{M}" is DayFirst, and "^{M}/{D}"
    // or "^{M}-{D}" is MonthFirst. Dotted or year-first templates such as "dd.mm.yyyy" or
    // "yyyy/mm/dd" get None, as does any template that opens with a weekday or a month word.
    if (templ.starts_with("^{D}" + std::string(separator) + "{M}")) return TDayMonthOrder::DayFirst;
    if (templ.starts_with("^{M}" + std::string(separator) + "{D}")) return TDayMonthOrder::MonthFirst;
  }
  return TDayMonthOrder::None;
}

std::vector<TDateFormatEntry> BuildTable() {
  std::vector<TDateFormatEntry> table;
  table.reserve(std::size(kFormats));
  for (const auto& [name, templ] : kFormats) {
    // Expand runs twice per format, once on the template and once on its reading form. Only the
    // compiled pattern of the first result is kept, since detection needs no parts. Names starting
    // with "Excel" are the serial formats.
    table.push_back({std::string(name), std::move(Expand(templ).pattern), Expand(ReadingTemplate(templ)),
                     OrderOf(templ), name.starts_with("Excel")});
  }
  return table;
}

}  // namespace

std::span<const TDateFormatEntry> DateFormatTable() {
  // The static local is initialised once, on the first call, as the language guarantees even with
  // concurrent callers. The span refers to it for the rest of the process.
  static const std::vector<TDateFormatEntry> table = BuildTable();
  return table;
}

}  // namespace pentra
