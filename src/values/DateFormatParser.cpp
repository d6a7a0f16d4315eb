#include "values/DateFormatParser.h"

#include "app/LocaleFacts.h"
#include "values/SerialDate.h"

namespace pentra {

namespace {

bool IsSerialFormat(std::string_view name) {
  return name == kExcelDateTime || name == kExcelDate || name == kExcelTime;
}

std::string Upper(std::string_view text) {
  std::string upper;
  AppendUpper(upper, text);
  return upper;
}

// The column's text of a row; rows shorter than the first one give an empty text.
std::string_view SampleText(const std::vector<std::string>& row, size_t column) {
  return column < row.size() ? std::string_view(row[column]) : std::string_view();
}

bool HasColumn(const TSampleRows& rows, size_t column) {
  return !rows.empty() && column < rows.front().size();
}

}  // namespace

TDateFormatParser::TDateFormatParser() : decimalSeparator_(GetLocaleFacts().decimalSeparator) {
  const auto formats = detector_.Formats();
  formatChoices_.reserve(formats.size() + 1);
  formatChoices_.emplace_back(kAutoDetect);
  for (TFormatIndex format = 0; format < formats.size(); ++format) {
    std::string converted = ConvertFormatName(formats[format].name);
    nameMap_.emplace(converted, format);
    formatChoices_.push_back(std::move(converted));
  }
  convertible_.assign(formats.size(), false);
  amPmMemory_.assign(formats.size(), false);
  monthMemory_.assign(formats.size(), false);
}

std::string TDateFormatParser::DetectValueFormat(std::string_view value) {
  ClearMemories();
  return std::string(detector_.Detect(value));
}

std::string TDateFormatParser::DetectColumnFormat(const TSampleRows& rows, size_t column) {
  std::string result(kCannotDetectColumn);
  if (!HasColumn(rows, column)) return result;
  for (const auto& row : rows) {
    std::string_view text = SampleText(row, column);
    if (!text.empty()) result = DetectValueFormat(text);
  }
  return result;
}

std::string TDateFormatParser::DetectAutoFormat(const TSampleRows& rows, size_t column) {
  std::string result(kDefaultDateFormat);
  if (!HasColumn(rows, column)) return result;
  for (const auto& row : rows) {
    std::string_view text = SampleText(row, column);
    if (!text.empty() && !EqualsIgnoringCase(text, "N/A")) result = DetectValueFormat(text);
  }
  if (Upper(result) == kCannotDetectColumn) result = kDefaultDateFormat;
  if (result != kDefaultDateFormat) result = ConvertFormatName(result);
  return result;
}

std::string TDateFormatParser::DetectFormatOrDefault(std::string_view value) {
  std::string result = ConvertFormatName(DetectValueFormat(value));
  if (Upper(result) == kCannotDetectColumn) result = kDefaultDateFormat;
  return result;
}

void TDateFormatParser::ClearMemories() {
  std::fill(amPmMemory_.begin(), amPmMemory_.end(), false);
  std::fill(monthMemory_.begin(), monthMemory_.end(), false);
}

TDateFormatParser::TFormatIndex TDateFormatParser::FindFormat(std::string_view name) const {
  auto found = nameMap_.find(name);
  return found == nameMap_.end() ? kNoFormat : found->second;
}

TDateFormatParser::TFormatSetting TDateFormatParser::ResolveSetting(std::string_view formatSetting) const {
  if (EqualsIgnoringCase(formatSetting, kDetectPerRecord)) return {.detectPerValue = true};
  return {.format = FindFormat(formatSetting)};
}

TDateFormatParser::TFormatIndex TDateFormatParser::EffectiveFormat(std::string_view value,
                                                                   const TFormatSetting& setting) {
  return setting.detectPerValue ? FindFormat(detector_.Detect(value)) : setting.format;
}

std::string TDateFormatParser::ConvertValue(std::string_view value, const TFormatSetting& setting) {
  if (value.empty()) return {};
  TFormatIndex format = EffectiveFormat(value, setting);
  std::string result;
  if (format != kNoFormat && convertible_[format])
    result = ConvertToTarget(value, format);
  else if (format != kNoFormat && IsSerialFormat(Format(format).name))
    result = SerialNumberToDateText(value, decimalSeparator_);
  else
    result = value;
  FinishValue(result);
  return result;
}

}  // namespace pentra
