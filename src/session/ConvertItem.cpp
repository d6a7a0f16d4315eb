/*
 * Binds one item to the session's option objects. `Prepare` then builds the reader and writer in a
 * fixed order: the source, the destination's writer, the row window, then the writer's view of the
 * source's structure and samples. In an N To 1 set, the destination's `IsFirstItem` flag, shared
 * by the items, picks the item that prepares the writer. Later items leave `writer_` as it was,
 * and `Prepare` raises when it is still null. `Configure` must come first, since `Prepare` reads
 * every pointer it sets.
 */
#include "session/ConvertItem.h"

#include "app/Error.h"
#include "app/Log.h"
#include "rows/DataReader.h"
#include "rows/DataWriter.h"
#include "rows/PartRowDataReader.h"
#include "session/ConvertMiscOptions.h"
#include "session/ConvertRowsSelectOptions.h"
#include "session/ConvertTypeOptions.h"
#include "session/DestOptions.h"
#include "session/SourceOptions.h"

namespace pentra {

namespace {

// The source's sample rows as the writer's columns see them: the selected columns, in their
// order (a selected column the source lacks is empty).
TSampleRows SelectedSamples(const TSourceOptions& source) {
  // With every column selected in source order, the sample rows pass unchanged.
  if (source.IsWholeSelectionInOrder()) return source.SampleRows();
  TSampleRows rows;
  for (const std::vector<std::string>& sample : source.SampleRows()) {
    std::vector<std::string>& row = rows.emplace_back();
    // For example, `SelectedIndexes` {2,0} over {"a","b","c"} gives {"c","a"}, and an index of 5
    // gives "".
    for (const int index : source.SelectedIndexes)
      row.push_back(index >= 0 && index < static_cast<int>(sample.size()) ? sample[static_cast<size_t>(index)] : "");
  }
  return rows;
}

}  // namespace

TConvertItem::TConvertItem() = default;
TConvertItem::~TConvertItem() = default;

void TConvertItem::Configure(const TConvertTypeOptions& type, TSourceOptions& source, TDestOptions& dest,
                             const TConvertRowsSelectOptions& rows, const TConvertMiscOptions& misc,
                             bool forceReadSample) {
  type_ = &type;
  source_ = &source;
  dest_ = &dest;
  rows_ = &rows;
  misc_ = &misc;
  forceReadSample_ = forceReadSample;
}

void TConvertItem::Prepare() {
  TLogger& log = TLog::Global();
  log.Debug("SourceOptions.PrepareConvert");
  TLog::CmdLine().Debug("SourceOptions.PrepareConvert");
  source_->PrepareConvert();
  log.Debug("SourceOptions.DataReader");
  // `reader_` is reset to the source's reader on each call, dropping any row window from before.
  reader_ = &source_->DataReader();
  // An N To 1 set's writer comes from its first item that gets here; the later ones write on
  // with it, whatever became of the items before.
  firstSource_ = !dest_->InItemSet || dest_->IsFirstItem;
  if (firstSource_) {
    log.Debug("DestOptions.PrepareConvert");
    // Cleared first, so if preparing the writer raises, no stale writer from before remains.
    writer_ = nullptr;
    dest_->AfterLoad();
    dest_->PrepareWriter();
    log.Debug("DestOptions.DataWriter");
    writer_ = dest_->DataWriter();
    // Cleared as soon as the writer is taken, so the next item of the set does not prepare a
    // second writer.
    dest_->IsFirstItem = false;
  }
  if (!writer_) throw Error("TConvertItem.Prepare: the destination has no writer");
  // This is set on each `Prepare`, also on a writer shared with earlier items.
  writer_->KeepUnconvertibleValues(misc_->KeepUnconvertibleValues);
  log.Debug("ConfigDataReaderWithConvertRowsSelectOptions");
  // This must follow the reader assignment: the window wraps `reader_`, and `reader_` then points
  // at the window.
  ApplyRowWindow();
  if (writer_->NeedInitBySourceTableStruct()) {
    log.Debug("FDataWriter.InitBySourceTableStruct");
    writer_->InitBySourceTableStruct(source_->TableStruct());
  }
  // Samples are read only for a "Table" destination or when forced, and only when the writer asks
  // for them.
  if ((forceReadSample_ || type_->DestType == "Table") && writer_->NeedReadSourceSample()) {
    log.Debug("FDataWriter.ReadSourceSample");
    writer_->ReadSourceSample(SelectedSamples(*source_));
  }
  log.Debug(source_->Describe());
  log.Debug(dest_->Describe());
  log.Debug(reader_->GetInfo());
  log.Debug(writer_->GetInfo());
}

void TConvertItem::ApplyRowWindow() {
  rowWindow_.reset();
  if (!rows_->IsPart()) return;
  const int count = reader_->GetRecordCount();
  // With 10 rows, `SkipRows` 10 raises (10 < 11) while 9 passes. A count of 0 or less skips the
  // check.
  if (count > 0 && count < rows_->SkipRows + 1) {
    throw Error("Error: Skip rows (" + std::to_string(rows_->SkipRows) + ") >= Total rows (" + std::to_string(count) +
                ")");
  }
  if (rows_->LoadRows <= 0)
    TLog::CmdLine().Info("LoadRows is " + std::to_string(rows_->LoadRows) +
                         ": the row window holds no row, so none is imported.");
  // `rowWindow_` owns the window and `reader_` only borrows it, so the window lasts until this
  // item's next `Prepare` or its end.
  rowWindow_ = std::make_unique<TPartRowDataReader>(*reader_, rows_->SkipRows + 1, rows_->LoadRows);
  reader_ = rowWindow_.get();
}

int TConvertItem::GetErrorsToAllow() const { return misc_->ErrorsToAllow; }

bool TConvertItem::IsNTo1Source() const { return dest_->InItemSet; }
bool TConvertItem::IsFirstSource() const { return firstSource_; }
// The first-source flag is the one remembered from `Prepare`, while the set and last-item flags
// are read from the destination on each call.
bool TConvertItem::IsLastSource() const { return dest_->IsLastItem; }

int TConvertItem::SelectedColumnCount() { return source_->SelectedColumnCount(); }
int TConvertItem::OriginColumnCount() { return source_->OriginColumnCount(); }

}  // namespace pentra
