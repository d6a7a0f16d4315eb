#pragma once
// The destination side of the field map: for each selected source column, in import order,
// the destination field with its date/number format and NULLIF text; and the writer of a run.
#include <string>
#include <vector>

#include "db/NameValueList.h"
#include "session/DataConvertModel.h"
#include "session/DestItemInfo.h"
#include "values/DateFormatNames.h"

namespace pentra {

class TDataWriter;

class TDestOptions : public TDataConvertModel {
public:
  std::vector<std::string> FieldNames;
  TNameValueList FieldFormats;  // field -> date/number format
  TNameValueList FieldNullIfs;  // field -> NULLIF text
  std::vector<std::string> KeyFields;
  // Set by the N To 1 item map before each item.
  bool InItemSet = false;
  bool IsFirstItem = false;
  bool IsLastItem = false;

  // A field chosen on the page: its format is kept only for a date field.
  void AddSelectedField(const TDestItemInfo& item);
  // A field read from a session file: its format is kept whenever it is set.
  void AddLoadedField(const TDestItemInfo& item);
  TDestItemInfo FieldItem(size_t index) const;
  void ClearFields();

  // The "DestFields" items of a session file ("*"-separated parts, "|" between items).
  // Raises "TTableDestOptions.LoadFromFile, Parse Fields Error." for an item of fewer
  // than three parts.
  static std::vector<TDestItemInfo> ParseFieldItems(const std::string& text);
  // name*declared type*format*NULLIF per field, joined with "|"; declaredTypes maps a
  // field to its declared type as the table reports it.
  std::string FieldItemsText(const TNameValueList& declaredTypes) const;

  // The date-format matcher's answers for this destination (the base has no date fields).
  virtual bool IsDateField(const std::string& fieldName) const { return false; }
  // A field whose values are read as numbers (values/NumberColumn.h).
  virtual bool IsNumberField(const std::string& fieldName) const { return false; }
  virtual std::string SuggestFormat(const std::string& fieldName, int columnIndex, const TSampleRows& samples) const {
    return "";
  }
  virtual std::vector<std::string> FormatChoices() const { return {}; }
  // What the field map warns of in the format cell of a date field: the column's samples
  // fit formats that read them as different dates, or the chosen format does not fit them;
  // of a number field: a sample that will fail its row, or how one that cannot tell its
  // decimal mark will be read.
  virtual std::string FormatNote(const std::string& fieldName, int columnIndex, const TSampleRows& samples,
                                 const std::string& format) const {
    return "";
  }
  // Chooses the writer of a run; DataWriter gives it.
  virtual void PrepareWriter() = 0;
  virtual TDataWriter* DataWriter() = 0;
  virtual bool WritesRows() const { return true; }
  virtual std::string DescribeTarget() const = 0;
  virtual std::string TargetName() const = 0;
  // The file the destination writes into (the database file); empty when none.
  virtual std::string TargetFileName() const { return ""; }
  // The SQL script written instead of the target; empty when rows go to the target.
  virtual std::string ScriptFileName() const { return ""; }
  virtual void SelectAllTableFields() = 0;

  // Field names, formats and NULLIF texts, each list compared as a whole.
  bool IsSame(const TDataConvertModel& other) const override;

private:
  void AddField(const TDestItemInfo& item, bool keepFormat);
};

}  // namespace pentra
