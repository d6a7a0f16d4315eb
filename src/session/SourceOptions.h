#pragma once
// The source side of the field map: every column the source has, the selection of columns
// to import (in import order), sample rows, and the reader that delivers the rows.
#include <memory>
#include <string>
#include <vector>

#include "db/CreateTableSource.h"
#include "db/TableStruct.h"
#include "rows/PartColumnDataReader.h"
#include "session/DataConvertModel.h"
#include "values/DateFormatNames.h"

namespace pentra {

class TDataReader;

class TSourceOptions : public TDataConvertModel, public TCreateTableSource {
public:
  static constexpr int kSampleRowCount = 10;
  // A sample value keeps at most this much of its start: enough for every format and type
  // guess and for any preview, while a run of huge values does not hold a second copy of one.
  static constexpr size_t kSampleValueBytes = 64 * 1024;

  TSourceOptions();
  ~TSourceOptions() override;

  std::string SetType = "SetType1To1";  // "SetType1To1", "SetTypeNTo1", "SetTypeNToN"
  bool MapColumns = false;
  std::vector<int> SelectedIndexes;  // 0-based positions among all columns; -1 for none
  std::vector<std::string> SelectedNames;    // parallel to the indexes

  const std::vector<std::string>& AllColumns() const { return allColumns_; }
  const TSampleRows& SampleRows() const { return sampleRows_; }
  // The name the create-table dialog proposes for this source.
  const std::string& SuggestedTableName() const override { return suggestedTableName_; }

  // The source's column structure (the selected names and the types guessed from samples).
  TTableStruct& TableStruct() { return tableStruct_; }
  const TTableStruct& TableStruct() const { return tableStruct_; }

  // Selects every column in source order.
  void SelectAllColumns();
  void ClearSelection();
  // Sets every selected index from the position of its name among all columns.
  void RebuildIndexesFromNames();
  // The selection is the whole column list in source order.
  bool IsWholeSelectionInOrder() const;
  int SelectedColumnCount() const { return static_cast<int>(SelectedIndexes.size()); }
  int OriginColumnCount() const { return static_cast<int>(allColumns_.size()); }

  // Before a run: refresh, check the saved indexes, select all when nothing is selected,
  // configure the reader.
  void PrepareConvert();
  // The raw reader when the selection is the whole list in order; else a reader that
  // delivers the selected columns (found again by their names) in selection order.
  TDataReader& DataReader();
  // The reader as the source made it.
  TDataReader& RawReader() { return *reader_; }

  // For the create-table dialog: select all columns, then give the structure their names
  // and the field types guessed from the sample rows.
  void PrepareCreateTableStruct() override;
  TNameValueList GetFieldTypeNames() const override { return tableStruct_.GetFieldTypeNames(); }

  // The position of a column name among all columns, ignoring case; -1 when absent.
  virtual int IndexOfColumn(const std::string& name) const;
  virtual void ConfigDataReader() = 0;
  virtual std::string GetSourcePath() const = 0;
  virtual std::string GetSourceFileName() const = 0;
  virtual void SetSourceFile(const std::string& path) = 0;
  virtual void SetSourceParam(const std::string& key, const std::string& value) {}
  virtual std::string GetSourceParam(const std::string& key) const { return ""; }

  // "Columns" (1-based), "SelectedColumnNames", "MapColumns".
  void SaveToIni(TIniFile& ini, const std::string& section) override;
  void LoadFromIni(const TIniFile& ini, const std::string& section) override;
  bool IsSame(const TDataConvertModel& other) const override;
  // Reads the columns and at most ten sample rows from the source.
  void AfterLoad() override;
  std::string Describe() const override;

protected:
  // Base rule: drop the whole selection when an index lies beyond the last column.
  virtual void CheckSelectedIndexes();
  void SetReader(std::unique_ptr<TDataReader> reader);
  void SetSuggestedTableName(std::string name) { suggestedTableName_ = std::move(name); }

private:
  void ReadColumnsAndSamples(TDataReader& reader);
  // Warns of each selected column the source does not have; raises when it has none of them.
  void ReportMissingColumns() const;
  // Moves to the next sample row; false when the reader cannot read that row.
  static bool NextSampleRow(TDataReader& reader);

  std::vector<std::string> allColumns_;
  TSampleRows sampleRows_;
  TTableStruct tableStruct_;
  std::string suggestedTableName_;
  std::unique_ptr<TDataReader> reader_;
  TPartColumnDataReaderAdapter partColumnAdapter_;
};

}  // namespace pentra
