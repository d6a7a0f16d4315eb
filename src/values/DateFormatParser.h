#pragma once
// Detects date formats of values and columns, and converts date texts from their format into
// the text the database receives. The base form leaves every value but spreadsheet serial
// numbers as it is; a database kind's form converts (see TSqliteDateFormatParser).
//
// One parser belongs to one table structure; it is not shared between threads.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/Object.h"
#include "values/DateColumnOrder.h"
#include "values/DateFormatDetector.h"
#include "values/DateFormatNames.h"
#include "values/DateLocaleTranslator.h"
#include "values/ValueText.h"

namespace pentra {

class TDateFormatParser : public TObject {
public:
  static constexpr size_t kNoFormat = static_cast<size_t>(-1);

  TDateFormatParser();
  TDateFormatParser(const TDateFormatParser&) = delete;
  TDateFormatParser& operator=(const TDateFormatParser&) = delete;
  ~TDateFormatParser() override = default;

  // Column-level detection. A column's format is the first format of the table that reads
  // every sample in the column's day/month order (the order its samples prove, else the
  // regional one); when none reads them all, the format of the last sample that reads in it.
  std::string DetectValueFormat(std::string_view value);
  // "CANNOT DETECT" when no sample is usable, "Cannot Detect" when the last one is no date.
  std::string DetectColumnFormat(const TSampleRows& rows, size_t column);
  // The default format when no sample is usable; "N/A" samples are skipped. When no sample
  // proves the order and one reads as two dates, the log says which order is taken, with
  // that sample and the column's name when it is given.
  std::string DetectAutoFormat(const TSampleRows& rows, size_t column, std::string_view columnName = {});
  // "Auto Detect" followed by every format name in table order.
  const std::vector<std::string>& GetFormatChoices() const { return formatChoices_; }

  // A column's format setting (a format name, "detect per record", or a converted name)
  // looked up once: a column's values all share one, so its owner resolves it once for the run.
  struct TFormatSetting {
    bool detectPerValue = false;
    size_t format = kNoFormat;  // the named format; kNoFormat for any other name
    // The column's day/month order: the named format's own, else the regional one.
    TDayMonthOrder order = TDayMonthOrder::MonthFirst;
    bool orderProven = false;  // the name gives the order
    std::string column;        // the column's name for messages; may be empty
  };
  TFormatSetting ResolveSetting(std::string_view formatSetting, std::string_view column = {}) const;
  // The text written to the database for a date value in the given format setting. An
  // empty value stays empty. Throws UnconvertibleValue for a value the setting cannot read.
  std::string ConvertValue(std::string_view value, const TFormatSetting& setting);
  std::string ConvertValue(std::string_view value, std::string_view formatSetting) {
    return ConvertValue(value, ResolveSetting(formatSetting));
  }
  // Forgets the columns whose order the log named: called when a run is prepared.
  void ClearMemories() { notedColumns_.clear(); }

  // The dialect's name of a format; every kind of this build uses the table's names as they are.
  std::string ConvertFormatName(std::string_view name) const { return std::string(name); }
  // DetectValueFormat, converted; the default format when the value matches nothing.
  std::string DetectFormatOrDefault(std::string_view value);

  const TDateFormatDetector& Detector() const { return detector_; }
  const TDateLocaleTranslator& Translator() const { return translator_; }

protected:
  // Index of a format in the detector table.
  using TFormatIndex = size_t;

  // The database's text for a value that is not empty.
  virtual std::string ConvertToTarget(std::string_view value, const TFormatSetting& setting);
  virtual void FinishValue(std::string& value) const {}

  const TDateFormatEntry& Format(TFormatIndex format) const { return detector_.Formats()[format]; }
  TDateColumnReader ColumnReader() const { return {detector_.Formats(), translator_}; }
  // A spreadsheet serial number as date text; nothing when the value is no number.
  std::optional<std::string> SerialText(std::string_view value) const;
  // The first time a column that has no proven order reads a value that the other order
  // reads as another date, the log says which order is taken. For values read by a format
  // whose day and month trade places.
  void NoteAssumedOrder(std::string_view value, const TFormatSetting& setting);

private:
  TFormatIndex FindFormat(std::string_view name) const;
  // The format of a column's samples; nothing when no sample is a date.
  std::optional<TFormatIndex> ColumnFormat(const std::vector<std::string>& samples, const TColumnDateOrder& order) const;
  void NoteOrder(std::string_view column, std::string_view value, TDayMonthOrder order);

  TDateFormatDetector detector_;
  TDateLocaleTranslator translator_;
  std::string decimalSeparator_;
  // Converted format name -> format.
  std::unordered_map<std::string, TFormatIndex, TNameHash, TNameEqual> nameMap_;
  std::vector<std::string> formatChoices_;
  std::set<std::string, std::less<>> notedColumns_;
};

}  // namespace pentra
