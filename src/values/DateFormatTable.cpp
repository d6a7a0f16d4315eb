#include "values/DateFormatTable.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/Error.h"

namespace pentra {

namespace {

// The pattern parts, each written exactly as the table below uses them between braces.
constexpr std::pair<std::string_view, std::string_view> kPatternParts[] = {
    {"D", R"(([1|2][0-9]|3[0-1]|0?[0-9]))"},
    {"D2", R"(([1|2][0-9]|3[0-1]|0[0-9]))"},
    {"M", R"((1[0-2]|0?[0-9]))"},
    {"M2", R"((1[0-2]|0[0-9]))"},
    {"MW", R"(([^\d\s\-\\]*))"},
    {"Y4", R"((\d{4}))"},
    {"Y2", R"((\d{2}))"},
    {"C", R"((19|20))"},
    {"H", R"((2[0-4]|1[0-9]|0?[0-9]))"},
    {"N", R"(([0-5]?[0-9]))"},
    {"S", R"((0?[0-9]|[1-5][0-9]))"},
    {"F1", R"((\d))"},
    {"F3", R"((\d{3}))"},
    {"F6", R"((\d{6}))"},
    {"F7", R"((\d{7}))"},
    {"F9", R"((\d{9}))"},
    {"AP", R"(([^\d\s]*))"},
    {"TZ", R"([+|-]?(2[0-4]|1[0-9]|0?[0-9]):?([0-5]?[0-9])?)"},
    {"WD", R"(\w{3})"},
    {"_", R"(\s+)"},
    {"DIG", R"((\d*))"},
    {"DIG5", R"((\d{1,5}))"},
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
    {"yy.mm.dd", R"(^{Y2}\.{M}\.{D}$)"},
    {"dd/mm/yy", R"(^{D}/{M}/{Y2}$)"},
    {"dd.mm.yy", R"(^{D}\.{M}\.{Y2}$)"},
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
    {"Excel Time", R"(^0\.{DIG}$)"},
    {"Excel Date", R"(^{DIG5}$)"},
    {"Excel DateTime", R"(^{DIG5}\.{DIG}$)"},
};
static_assert(std::size(kFormats) == 88);

constexpr TDateToken kTokens[] = {
    {R"((\d{4}))", "YEAR_4_REG"},
    {R"((\d{2}))", "YEAR_2_REG"},
    {R"((1[0-2]|0?[0-9]))", "MONTH_D_REG"},
    {R"((1[0-2]|0[0-9]))", "MONTH_D_2_REG"},
    {R"(([^\d\s\-\\]*))", "MONTH_W_REG"},
    {R"(([1|2][0-9]|3[0-1]|0?[0-9]))", "DAY_REG"},
    {R"(([1|2][0-9]|3[0-1]|0[0-9]))", "DAY_2_REG"},
    {R"((2[0-4]|1[0-9]|0?[0-9]))", "HOUR_REG"},
    {R"(([0-5]?[0-9]))", "MINUTE_REG"},
    {R"((0?[0-9]|[1-5][0-9]))", "SECOND_REG"},
    {R"((\d{3}))", "F3_REG"},
    {R"((\d{6}))", "F6_REG"},
    {R"((\d{7}))", "F7_REG"},
    {R"((\d{9}))", "F9_REG"},
};

constexpr std::string_view kCenturyGroup = "(19|20)";

std::string ExpandParts(std::string_view templ) {
  std::string pattern;
  size_t pos = 0;
  while (pos < templ.size()) {
    size_t open = templ.find('{', pos);
    size_t close = open == std::string_view::npos ? open : templ.find('}', open);
    if (close == std::string_view::npos) {
      pattern += templ.substr(pos);
      break;
    }
    std::string_view name = templ.substr(open + 1, close - open - 1);
    auto part = std::find_if(std::begin(kPatternParts), std::end(kPatternParts),
                             [&](const auto& p) { return p.first == name; });
    if (part == std::end(kPatternParts)) throw Error("Unknown pattern part {" + std::string(name) + "}");
    pattern += templ.substr(pos, open - pos);
    pattern += part->second;
    pos = close + 1;
  }
  return pattern;
}

TDatePart PartOfToken(std::string_view token) {
  if (token == "YEAR_4_REG") return TDatePart::Year;
  if (token == "YEAR_2_REG") return TDatePart::TwoDigitYear;
  if (token == "MONTH_D_REG" || token == "MONTH_D_2_REG") return TDatePart::Month;
  if (token == "MONTH_W_REG") return TDatePart::MonthWord;
  if (token == "DAY_REG" || token == "DAY_2_REG") return TDatePart::Day;
  if (token == "HOUR_REG") return TDatePart::Hour;
  if (token == "MINUTE_REG") return TDatePart::Minute;
  if (token == "SECOND_REG") return TDatePart::Second;
  if (token.find('F') != std::string_view::npos) return TDatePart::Fraction;
  return TDatePart::None;
}

TDatePart PartOfGroup(std::string_view groupText) {
  if (groupText == kCenturyGroup) return TDatePart::Century;
  for (const TDateToken& token : kTokens)
    if (token.groupText == groupText) return PartOfToken(token.name);
  return TDatePart::None;
}

std::vector<TDatePart> GroupParts(std::string_view pattern) {
  std::vector<TDatePart> parts;
  for (std::string_view group : PatternGroupTexts(pattern)) {
    TDatePart part = PartOfGroup(group);
    // Two digits after the seconds are the fraction, although they are written with the
    // group of a two-digit year.
    if (part == TDatePart::TwoDigitYear && !parts.empty() && parts.back() == TDatePart::Second)
      part = TDatePart::Fraction;
    parts.push_back(part);
  }
  return parts;
}

std::vector<TDateFormatEntry> BuildTable() {
  std::vector<TDateFormatEntry> table;
  table.reserve(std::size(kFormats));
  for (const auto& [name, templ] : kFormats) {
    TPcrePattern pattern(ExpandParts(templ));
    std::vector<TDatePart> parts = GroupParts(pattern.Text());
    table.push_back({std::string(name), std::move(pattern), std::move(parts)});
  }
  return table;
}

}  // namespace

std::span<const TDateToken> DateTokenTable() { return kTokens; }

std::vector<std::string_view> PatternGroupTexts(std::string_view pattern) {
  std::vector<std::string_view> groups;
  size_t open = pattern.find('(');
  while (open != std::string_view::npos) {
    size_t close = pattern.find(')', open + 1);
    size_t nextOpen = pattern.find('(', open + 1);
    if (close == std::string_view::npos) break;
    if (nextOpen < close) {
      open = nextOpen;
      continue;
    }
    groups.push_back(pattern.substr(open, close - open + 1));
    open = pattern.find('(', close + 1);
  }
  return groups;
}

std::span<const TDateFormatEntry> DateFormatTable() {
  static const std::vector<TDateFormatEntry> table = BuildTable();
  return table;
}

}  // namespace pentra
