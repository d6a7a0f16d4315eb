/*
 * Wraps the shared format table's detector and a month/AM-PM translator to pick a format for one
 * value or for a column of sample rows, and to turn values into database text. Column detection
 * first gathers the column's non-empty samples. The column reader then settles a day/month order,
 * and after that either a common format or the last sample's own format. Conversion resolves a
 * column's setting once with ResolveSetting, then passes each value through ConvertToTarget and
 * FinishValue. Both of these are virtual, so a database kind can rewrite them. Columns whose
 * assumed order has been logged stay in notedColumns_ until ClearMemories.
 */
#include "values/DateFormatParser.h"

#include "app/LocaleFacts.h"
#include "app/Log.h"
#include "values/SerialDate.h"

namespace pentra {

namespace {

std::string Upper(std::string_view text) {
  std::string upper;
  AppendUpper(upper, text);
  return upper;
}

// Only the first row's width counts: with rows of 3 and 5 cells, column 4 is reported missing even
// though the second row has it.
bool HasColumn(const TSampleRows& rows, size_t column) {
  return !rows.empty() && column < rows.front().size();
}

// The column's texts of the rows that are not empty (nor "N/A", any case, with `skipNotAvailable`);
// rows shorter than the first one give an empty text.
std::vector<std::string> ColumnSamples(const TSampleRows& rows, size_t column, bool skipNotAvailable) {
  std::vector<std::string> samples;
  for (const auto& row : rows) {
    // A row shorter than the column gives an empty view, which the next check skips like an empty
    // cell.
    const std::string_view text = column < row.size() ? std::string_view(row[column]) : std::string_view();
    if (text.empty() || (skipNotAvailable && EqualsIgnoringCase(text, "N/A"))) continue;
    samples.emplace_back(text);
  }
  return samples;
}

}  // namespace

// formatChoices_ holds kAutoDetect first and then each converted name, so a format's choice
// position is its table index plus one. nameMap_ maps the same converted names back to the index,
// and emplace keeps the first index if two names convert alike.
TDateFormatParser::TDateFormatParser() : decimalSeparator_(GetLocaleFacts().decimalSeparator) {
  const auto formats = detector_.Formats();
  formatChoices_.reserve(formats.size() + 1);
  formatChoices_.emplace_back(kAutoDetect);
  for (TFormatIndex format = 0; format < formats.size(); ++format) {
    std::string converted = ConvertFormatName(formats[format].name);
    nameMap_.emplace(converted, format);
    formatChoices_.push_back(std::move(converted));
  }
}

std::string TDateFormatParser::DetectValueFormat(std::string_view value) { return std::string(detector_.Detect(value)); }

std::optional<TDateFormatParser::TFormatIndex> TDateFormatParser::ColumnFormat(const std::vector<std::string>& samples,
                                                                            const TColumnDateOrder& order) const {
  const TDateColumnReader reader = ColumnReader();
  // When one format reads every sample in the column's order, it wins outright and the per-sample
  // scan below is skipped.
  if (std::optional<TFormatIndex> common = reader.CommonFormat(samples, order.order)) return common;
  // The last sample read in the column's order decides; a sample of the other order does not.
  for (auto sample = samples.rbegin(); sample != samples.rend(); ++sample) {
    if (std::optional<TFormatIndex> own = reader.OwnFormat(*sample, order.order, true)) return own;
  }
  return std::nullopt;
}

std::string TDateFormatParser::DetectColumnFormat(const TSampleRows& rows, size_t column) {
  if (!HasColumn(rows, column)) return std::string(kCannotDetectColumn);
  const std::vector<std::string> samples = ColumnSamples(rows, column, false);
  if (samples.empty()) return std::string(kCannotDetectColumn);
  // Only the last sample is checked up front: if the detector names nothing for it, the column is
  // given up even when earlier samples are dates. "N/A" samples are kept here, unlike in
  // DetectAutoFormat.
  if (detector_.Detect(samples.back()) == kCannotDetect) return std::string(kCannotDetect);
  const std::optional<TFormatIndex> format = ColumnFormat(samples, ColumnReader().ReadOrder(samples));
  return format ? Format(*format).name : std::string(kCannotDetect);
}

std::string TDateFormatParser::DetectAutoFormat(const TSampleRows& rows, size_t column, std::string_view columnName) {
  if (!HasColumn(rows, column)) return std::string(kDefaultDateFormat);
  const std::vector<std::string> samples = ColumnSamples(rows, column, true);
  if (samples.empty()) return std::string(kDefaultDateFormat);
  const TColumnDateOrder order = ColumnReader().ReadOrder(samples);
  const std::optional<TFormatIndex> format = ColumnFormat(samples, order);
  if (!format) return std::string(kDefaultDateFormat);
  // The log line is written only when the samples leave the order unproven and the reader names a
  // disputed sample, such as 03/04/2024. NoteOrder also records the column as noted.
  if (!order.proven && !order.disputed.empty()) NoteOrder(columnName, order.disputed, order.order);
  return ConvertFormatName(Format(*format).name);
}

std::string TDateFormatParser::DetectFormatOrDefault(std::string_view value) {
  std::string result = ConvertFormatName(DetectValueFormat(value));
  // The comparison is made in upper case, so a result that differs from kCannotDetectColumn only
  // in letter case also falls back to kDefaultDateFormat.
  if (Upper(result) == kCannotDetectColumn) result = kDefaultDateFormat;
  return result;
}

TDateFormatParser::TFormatIndex TDateFormatParser::FindFormat(std::string_view name) const {
  auto found = nameMap_.find(name);
  // Names are looked up as nameMap_ holds them, that is, converted; any name not in the map gives
  // kNoFormat.
  return found == nameMap_.end() ? kNoFormat : found->second;
}

TDateFormatParser::TFormatSetting TDateFormatParser::ResolveSetting(std::string_view formatSetting,
                                                                    std::string_view column) const {
  // The regional order is the starting point. Only a named format whose table order is DayFirst or
  // MonthFirst replaces it and marks it proven: "dd/mm/yyyy" gives DayFirst, proven, while
  // "yyyy-mm-dd" or an unknown name keeps the regional order, unproven.
  TFormatSetting setting{.order = RegionalDayMonthOrder(), .column = std::string(column)};
  // A per-record setting keeps format at kNoFormat; ConvertToTarget then detects each value on its
  // own.
  if (EqualsIgnoringCase(formatSetting, kDetectPerRecord)) {
    setting.detectPerValue = true;
    return setting;
  }
  setting.format = FindFormat(formatSetting);
  if (setting.format != kNoFormat && Format(setting.format).order != TDayMonthOrder::None) {
    setting.order = Format(setting.format).order;
    setting.orderProven = true;
  }
  return setting;
}

std::string TDateFormatParser::ConvertValue(std::string_view value, const TFormatSetting& setting) {
  // Empty values skip both hooks, so FinishValue never receives an empty text from this path.
  if (value.empty()) return {};
  std::string result = ConvertToTarget(value, setting);
  FinishValue(result);
  return result;
}

std::string TDateFormatParser::ConvertToTarget(std::string_view value, const TFormatSetting& setting) {
  // In per-value mode, the detector's name for this value goes through FindFormat, so a name
  // missing from nameMap_ gives kNoFormat.
  const TFormatIndex format = setting.detectPerValue ? FindFormat(detector_.Detect(value)) : setting.format;
  // The base form changes only spreadsheet serial formats. Any other format, or none, returns the
  // value untouched, and a serial value that SerialText cannot read is also returned as written.
  if (format == kNoFormat || !Format(format).serial) return std::string(value);
  return SerialText(value).value_or(std::string(value));
}

std::optional<std::string> TDateFormatParser::SerialText(std::string_view value) const {
  // Uses the decimal separator taken from the locale facts when the parser was built, not at the
  // time of the call.
  return SerialNumberToDateText(value, decimalSeparator_);
}

void TDateFormatParser::NoteAssumedOrder(std::string_view value, const TFormatSetting& setting) {
  // A column is noted at most once through here, keyed by its name, so all columns with an empty
  // name share one note.
  if (setting.orderProven || notedColumns_.contains(setting.column)) return;
  const std::string sample(value);
  // The single value is read as a one-sample column; only a value the reader reports as disputed
  // leads to a note.
  if (ColumnReader().ReadOrder({&sample, 1}).disputed.empty()) return;
  NoteOrder(setting.column, value, setting.order);
}

void TDateFormatParser::NoteOrder(std::string_view column, std::string_view value, TDayMonthOrder order) {
  // The column is recorded before the message is built, so NoteAssumedOrder stays silent for it
  // afterwards. An empty column name makes the message start with "Dates".
  notedColumns_.emplace(column);
  std::string note = column.empty() ? std::string("Dates") : "Column \"" + std::string(column) + "\": dates";
  note += " such as " + std::string(value) + " are read " + std::string(DescribeOrder(order)) +
          ", the order of this system's regional settings: no value proves whether the day or the month comes "
          "first. Choose the column's date format to read them otherwise.";
  TLog::CmdLine().Info(note);
}

}  // namespace pentra
