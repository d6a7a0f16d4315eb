#pragma once
// Detects date formats of values and columns, and converts date texts from their format into
// the text the database receives. The base form leaves every value but spreadsheet serial
// numbers as it is; a database kind's form converts (see TSqliteDateFormatParser).
//
// One parser belongs to one table structure; it is not shared between threads (its
// translation memories change while values are converted).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/Object.h"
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

  // Column-level detection.
  std::string DetectValueFormat(std::string_view value);
  // "CANNOT DETECT" when no sample is usable; else the format of the last non-empty sample.
  std::string DetectColumnFormat(const TSampleRows& rows, size_t column);
  // The default format when no sample is usable; "N/A" samples are skipped.
  std::string DetectAutoFormat(const TSampleRows& rows, size_t column);
  // "Auto Detect" followed by every format name in table order.
  const std::vector<std::string>& GetFormatChoices() const { return formatChoices_; }

  // A format setting (a format name, "detect per record", or a converted name) looked up
  // once: a column's values all share one, so its owner resolves it once for the run.
  struct TFormatSetting {
    bool detectPerValue = false;
    size_t format = kNoFormat;  // the named format; kNoFormat for any other name
  };
  TFormatSetting ResolveSetting(std::string_view formatSetting) const;
  // The text written to the database for a date value in the given format setting. An
  // empty value stays empty.
  std::string ConvertValue(std::string_view value, const TFormatSetting& setting);
  std::string ConvertValue(std::string_view value, std::string_view formatSetting) {
    return ConvertValue(value, ResolveSetting(formatSetting));
  }
  // Empties the month and AM/PM memories.
  void ClearMemories();

  // The dialect's name of a format; every kind of this build uses the table's names as they are.
  std::string ConvertFormatName(std::string_view name) const { return std::string(name); }
  // DetectValueFormat, converted; the default format when the value matches nothing.
  std::string DetectFormatOrDefault(std::string_view value);

  const TDateFormatDetector& Detector() const { return detector_; }
  const TDateLocaleTranslator& Translator() const { return translator_; }

protected:
  // Index of a format in the detector table.
  using TFormatIndex = size_t;

  // Marks a format whose values the dialect converts with ConvertToTarget.
  void SetConvertible(TFormatIndex format) { convertible_[format] = true; }
  // The database's text for a value (as received) of a convertible format.
  virtual std::string ConvertToTarget(std::string_view value, TFormatIndex format) {
    return std::string(value);
  }
  virtual void FinishValue(std::string& value) const {}

  // The memories of formats whose values held local AM/PM words or month names.
  bool InAmPmMemory(TFormatIndex format) const { return amPmMemory_[format]; }
  void RememberAmPm(TFormatIndex format) { amPmMemory_[format] = true; }
  bool InMonthMemory(TFormatIndex format) const { return monthMemory_[format]; }
  void RememberMonth(TFormatIndex format) { monthMemory_[format] = true; }

  const TDateFormatEntry& Format(TFormatIndex format) const { return detector_.Formats()[format]; }

private:
  // The format of a value: a detected one for "detect per record", else the format of the
  // setting's (converted) name, ignoring case; kNoFormat for any other name.
  TFormatIndex EffectiveFormat(std::string_view value, const TFormatSetting& setting);
  TFormatIndex FindFormat(std::string_view name) const;

  TDateFormatDetector detector_;
  TDateLocaleTranslator translator_;
  std::string decimalSeparator_;
  // Converted format name -> format.
  std::unordered_map<std::string, TFormatIndex, TNameHash, TNameEqual> nameMap_;
  std::vector<std::string> formatChoices_;
  std::vector<bool> convertible_;
  std::vector<bool> amPmMemory_;
  std::vector<bool> monthMemory_;
};

}  // namespace pentra
