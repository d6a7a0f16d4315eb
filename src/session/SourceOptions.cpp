/*
 * Keeps the source's column list, sample rows and selection in step. AfterLoad reopens the reader
 * to read every column name and up to kSampleRowCount sample rows. PrepareConvert refreshes that,
 * checks the saved indexes and configures the reader. DataReader then serves either the raw reader
 * or an adapter over the selected columns. SelectedIndexes and SelectedNames run in parallel; the
 * session file stores the indexes 1-based and both lists "|"-separated, and row delivery finds
 * columns again by their names.
 */
#include "session/SourceOptions.h"

#include <algorithm>

#include "app/Error.h"
#include "app/Log.h"
#include "app/TextUtils.h"
#include "rows/DataReader.h"

namespace pentra {

namespace {

// Accepts only text that stoi consumes whole: "3" gives 3, while "3x", "" and out-of-range numbers
// all raise this error.
int ParseIndex(const std::string& text) {
  try {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  throw Error("'" + text + "' is not a valid integer value");
}

}  // namespace

TSourceOptions::TSourceOptions() = default;
TSourceOptions::~TSourceOptions() = default;

void TSourceOptions::SetReader(std::unique_ptr<TDataReader> reader) { reader_ = std::move(reader); }

void TSourceOptions::SelectAllColumns() {
  SelectedIndexes.clear();
  for (size_t i = 0; i < allColumns_.size(); ++i) SelectedIndexes.push_back(static_cast<int>(i));
  SelectedNames = allColumns_;
}

void TSourceOptions::ClearSelection() {
  SelectedIndexes.clear();
  SelectedNames.clear();
}

void TSourceOptions::RebuildIndexesFromNames() {
  SelectedIndexes.clear();
  for (const std::string& name : SelectedNames) SelectedIndexes.push_back(IndexOfColumn(name));
}

bool TSourceOptions::IsWholeSelectionInOrder() const {
  // With no names saved, the selection counts as whole when its size equals the column count. With
  // names, the joined lists must match exactly in order and case, so a reordered or renamed
  // selection goes through the adapter.
  if (SelectedNames.empty()) return SelectedIndexes.size() == allColumns_.size();
  return Trim(Join(SelectedNames, "\r\n")) == Trim(Join(allColumns_, "\r\n"));
}

int TSourceOptions::IndexOfColumn(const std::string& name) const {
  for (size_t i = 0; i < allColumns_.size(); ++i) {
    if (SameText(allColumns_[i], name)) return static_cast<int>(i);
  }
  return -1;
}

void TSourceOptions::CheckSelectedIndexes() {
  // Only indexes past the last column are tested; indexes below zero pass.
  const int columns = OriginColumnCount();
  const bool beyond = std::any_of(SelectedIndexes.begin(), SelectedIndexes.end(),
                                  [columns](int index) { return index >= columns; });
  if (beyond) SelectedIndexes.clear();
}

void TSourceOptions::PrepareConvert() {
  AfterLoad();
  CheckSelectedIndexes();
  // An emptied or never-saved selection becomes every column, so a run without a selection imports
  // all of them.
  if (SelectedIndexes.empty()) SelectAllColumns();
  // The table structure then names exactly the selected columns, before the reader is configured
  // for the run.
  tableStruct_.FieldNames() = SelectedNames;
  ConfigDataReader();
}

void TSourceOptions::PrepareCreateTableStruct() {
  SelectAllColumns();
  tableStruct_.FieldNames() = SelectedNames;
  // Types are guessed from the sample rows that AfterLoad read, so AfterLoad must have run for
  // columns and samples to exist.
  tableStruct_.ReadSourceSampleForFieldTypes(sampleRows_);
}

TDataReader& TSourceOptions::DataReader() {
  if (IsWholeSelectionInOrder()) return *reader_;
  // Indexes are derived again from the names, so a source whose columns moved still delivers the
  // right ones; a name not found gets -1.
  RebuildIndexesFromNames();
  ReportMissingColumns();
  return partColumnAdapter_.GetReader(*reader_, SelectedIndexes);
}

void TSourceOptions::ReportMissingColumns() const {
  std::vector<std::string> missing;
  for (size_t i = 0; i < SelectedNames.size() && i < SelectedIndexes.size(); ++i) {
    if (SelectedIndexes[i] < 0) missing.push_back("\"" + SelectedNames[i] + "\"");
  }
  if (missing.empty()) return;
  // Raises only when every selected name is missing; with three selected and one missing, there is
  // one warning and the run goes on.
  if (missing.size() == SelectedNames.size())
    throw Error("None of the selected columns is among the columns of the source: " + Join(missing, ", "));
  for (const std::string& name : missing)
    TLog::CmdLine().Warn("The selected column " + name + " is not among the columns of the source; its values stay empty.");
}

void TSourceOptions::SaveToIni(TIniFile& ini, const std::string& section) {
  std::vector<std::string> columns;
  // Stored 1-based: indexes {0, 2} become "Columns=1|3", and LoadFromIni subtracts one again.
  for (const int index : SelectedIndexes) columns.push_back(std::to_string(index + 1));
  ini.WriteString(section, "Columns", Join(columns, "|"));
  ini.WriteString(section, "SelectedColumnNames", Join(SelectedNames, "|"));
  ini.WriteBool(section, "MapColumns", MapColumns);
}

void TSourceOptions::LoadFromIni(const TIniFile& ini, const std::string& section) {
  MapColumns = ini.ReadBool(section, "MapColumns", false);
  ClearSelection();
  const std::string columns = Trim(ini.ReadString(section, "Columns"));
  if (!columns.empty()) {
    // Any entry that is not an integer raises through ParseIndex and stops the load; an empty key
    // leaves the indexes empty.
    for (const std::string& column : Split(columns, '|')) SelectedIndexes.push_back(ParseIndex(Trim(column)) - 1);
  }
  const std::string names = Trim(ini.ReadString(section, "SelectedColumnNames"));
  if (!names.empty()) SelectedNames = Split(names, '|');
}

bool TSourceOptions::IsSame(const TDataConvertModel& other) const {
  const auto* o = dynamic_cast<const TSourceOptions*>(&other);
  return o && SelectedIndexes == o->SelectedIndexes && SelectedNames == o->SelectedNames && MapColumns == o->MapColumns;
}

void TSourceOptions::AfterLoad() {
  allColumns_.clear();
  sampleRows_.clear();
  tableStruct_.Clear();
  // The reader is configured before Open, so it opens on the current source settings.
  ConfigDataReader();
  TDataReader& reader = *reader_;
  reader.Open();
  try {
    ReadColumnsAndSamples(reader);
  } catch (...) {
    // The reader is closed on failure too, then the error goes on to the caller.
    reader.Close();
    throw;
  }
  reader.Close();
}

void TSourceOptions::ReadColumnsAndSamples(TDataReader& reader) {
  const int columnCount = reader.GetFieldCount();
  for (int i = 0; i < columnCount; ++i) allColumns_.push_back(reader.GetFieldName(i));
  // The first rows, read without waiting for the reader's row count.
  if (!reader.HasRows()) return;
  // A seekable reader is positioned with GotoIndex(1) first; a forward-only one is read from where
  // Open left it.
  if (!reader.IsForwardOnly()) reader.GotoIndex(1);
  for (int row = 0; row < kSampleRowCount; ++row) {
    // The first pass reads the current row and each later pass advances first; a row that fails to
    // read uses up one of the passes without adding a sample.
    if (row > 0 && !NextSampleRow(reader)) continue;
    // Sampling stops as soon as HasNext is false, so a short source gives fewer samples.
    if (!reader.HasNext()) break;
    std::vector<std::string>& values = sampleRows_.emplace_back();
    for (int i = 0; i < columnCount; ++i) {
      const std::string_view value = reader.FilteredValueView(i);
      // Each value keeps at most kSampleValueBytes of its start, cut at a whole character.
      values.emplace_back(WholeCharactersPrefix(value, kSampleValueBytes));
    }
  }
}

bool TSourceOptions::NextSampleRow(TDataReader& reader) {
  try {
    reader.Next();
    return true;
  } catch (const std::exception& e) {
    // A row that cannot be read is no sample; the import reports it as a read error.
    TLog::Global().Debug(std::string("Sample row skipped: ") + e.what());
    return false;
  }
}

std::string TSourceOptions::Describe() const {
  // Uses the reader the subclass set; the base description is followed by the reader's own.
  return TDataConvertModel::Describe() + "\r\n" + "Source:" + reader_->GetDescription();
}

}  // namespace pentra
