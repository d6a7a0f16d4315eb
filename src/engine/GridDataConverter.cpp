/*
 * Drives the row loop for one convert item. It copies reader values column by column into the
 * writer, counts failed rows, and sends each failed row to the bad-row file. Init wires the
 * reader, writer and bad file from the item and opens the reader. StartConvert starts the writer,
 * and Next and ConvertOneRecord move the rows. EndConvert or AbortConvert ends the writer or
 * commits it, and Cleanup closes the bad file and the reader. In an N To 1 set, startedWriter_
 * carries one writer across the sources, so later sources append through it. The row and end steps
 * rethrow TDestinationError, while other errors are reported and counted.
 */
#include "engine/GridDataConverter.h"

#include "app/Error.h"
#include "app/Log.h"
#include "app/TextUtils.h"
#include "engine/BadFileCreator.h"
#include "engine/ConvertItemBase.h"
#include "rows/DataReader.h"
#include "rows/DataWriter.h"
#include "rows/DestinationError.h"

namespace pentra {

namespace {

void LogDebug(std::string_view text) { TLog::Global().Debug(text); }

bool DebugEnabled() { return TLog::Global().IsEnabled(TLogLevel::Debug); }

// Write errors logged in full before the log is spared the rest.
constexpr int kLoggedWriteErrors = 20;

}  // namespace

void TGridDataConverter::Init() {
  if (!item_) throw Error("TGridDataConverter.Init: no convert item");
  // Nothing of an earlier item is cleaned up if this one fails early.
  reader_ = nullptr;
  writer_ = nullptr;
  badFile_ = nullptr;
  LogDebug("TGridDataConverter.Init ConvertItem.Prepare");
  item_->Prepare();
  LogDebug("TGridDataConverter.Init DataReader");
  reader_ = &item_->DataReader();
  LogDebug("TGridDataConverter.Init DataWriter");
  writer_ = &item_->DataWriter();
  LogDebug("TGridDataConverter.Init BadFileCreator");
  badFile_ = &item_->BadFileCreator();
  SetErrorLimit(item_->GetErrorsToAllow());
  Status().SourceDescription = reader_->GetDescription();
  Status().DestDescription = writer_->GetDescription();
  LogDebug("TGridDataConverter.SetupNeedDebugOnRecordLevel: -1");
  LogDebug("TGridDataConverter.Init DataReader.Open");
  reader_->Open();
  LogDebug("TGridDataConverter.Init ConvertItem.DoAfterDataReaderOpen");
  item_->DoAfterDataReaderOpen();
  LogDebug("TGridDataConverter.Init BadFileCreator.StartCreate");
  // Start runs after Attach (inside DoAfterDataReaderOpen), so the run begins with no rows and no
  // failure.
  badFile_->Start();
  // DoAfterDataReaderOpen has already checked that the writer takes at least this many columns.
  columnCount_ = reader_->GetFieldCount();
}

void TGridDataConverter::StartConvert() {
  TIterativeConverter::StartConvert();
  rowUnread_ = false;
  try {
    StartWriter();
    LogDebug("TGridDataConverter.StartConvert DataReader.GotoIndex");
    // Only readers that are not forward-only and have rows are positioned with GotoIndex(1).
    if (!reader_->IsForwardOnly() && reader_->HasRows()) reader_->GotoIndex(1);
    LogDebug("TGridDataConverter.StartConvert Done");
  } catch (const TDestinationError&) {
    throw;  // the run's one message; the session reports it
  } catch (const std::exception& e) {
    ReportStepError(e.what());
    // Other failures are reported once and rethrown as Error.
    throw Error(e.what());
  }
}

void TGridDataConverter::StartWriter() {
  // A later source of an N To 1 set writes on with the writer its first source started;
  // when no earlier source got that far, this one starts it.
  const bool laterSource = item_->IsNTo1Source() && !item_->IsFirstSource();
  if (laterSource && startedWriter_) return;
  // A writer still started from earlier work is ended before this one starts, and a failure there
  // is only reported.
  if (startedWriter_) EndPendingWork();
  LogDebug("TGridDataConverter.StartConvert DataWriter.BeforeWork");
  writer_->BeforeWork();
  // This is recorded only after BeforeWork succeeds, so a failed start leaves no writer to end.
  startedWriter_ = writer_;
}

bool TGridDataConverter::EndsWriter() const {
  // A stopped run ends the shared writer even in the middle of a set.
  return !item_->IsNTo1Source() || item_->IsLastSource() || IsStopped();
}

void TGridDataConverter::EndWriter() {
  TDataWriter* writer = startedWriter_;
  // The pointer is cleared before AfterWork, so a throwing AfterWork is never tried again by
  // EndPendingWork or FinishSource.
  startedWriter_ = nullptr;
  writer->AfterWork();
}

void TGridDataConverter::EndPendingWork() {
  if (!startedWriter_) return;
  try {
    LogDebug("TGridDataConverter.EndPendingWork DataWriter.AfterWork");
    EndWriter();
  } catch (const std::exception& e) {
    ReportStepError(e.what());
  }
}

void TGridDataConverter::FinishSource() {
  if (!startedWriter_) return;
  if (EndsWriter()) {
    LogDebug("TGridDataConverter.EndConvert DataWriter.AfterWork");
    EndWriter();
  } else {
    LogDebug("TGridDataConverter.EndConvert DataWriter.Commit");
    // When this is not the last source, the rows so far are made permanent and the writer stays
    // started for the next source.
    startedWriter_->Commit();
  }
}

void TGridDataConverter::AbortConvert() {
  try {
    FinishSource();
  } catch (const TDestinationError&) {
    throw;
  } catch (const std::exception& e) {
    ReportStepError(e.what());
  }
}

void TGridDataConverter::EndConvert() {
  try {
    FinishSource();
    LogDebug("TGridDataConverter.EndConvert Done");
  } catch (const TDestinationError&) {
    throw;
  } catch (const std::exception& e) {
    ReportStepError(e.what());
    // An ordinary end failure skips the bad-file notice and the base EndConvert.
    return;
  }
  if (badFile_->HasRows()) ReportStepError("Please see the Bad File: " + badFile_->Path() + ".");
  TIterativeConverter::EndConvert();
}

void TGridDataConverter::Cleanup() {
  if (badFile_) badFile_->Finish();
  if (reader_) reader_->Close();
}

bool TGridDataConverter::IsNothingToDo() {
  // An empty source skips the run only when the option is set, so no empty export file is made.
  return notCreateEmptyExportFile_ && !reader_->HasRows();
}

bool TGridDataConverter::HasNext() { return reader_->HasNext(); }

void TGridDataConverter::Next() {
  try {
    reader_->Next();
    rowUnread_ = false;
  } catch (const std::exception& e) {
    // The reader stands on the row it could not read: that row is counted and set aside.
    rowUnread_ = true;
    HandleReadError(e.what());
  }
}

bool TGridDataConverter::IsTotalUnknown() { return reader_->IsForwardOnly() || !totalKnown_; }

void TGridDataConverter::CalcTotalRows() {
  // A reader still counting its rows gives the total when it has it; the rows move meanwhile.
  totalKnown_ = reader_->IsRecordCountKnown();
  // -1 marks the total as unknown until RefreshTotal fills it in.
  Status().TotalRows = totalKnown_ ? reader_->GetRecordCount() : -1;
  LogDebug("CalcTotalRows: " + std::to_string(Status().TotalRows));
}

void TGridDataConverter::RefreshTotal() {
  // Once the total is known it is never read again.
  if (totalKnown_ || !reader_->IsRecordCountKnown()) return;
  totalKnown_ = true;
  Status().TotalRows = reader_->GetRecordCount();
  LogDebug("CalcTotalRows: " + std::to_string(Status().TotalRows));
}

int TGridDataConverter::GetRecNo() { return reader_->GetRecNo(); }

void TGridDataConverter::ConvertOneRecord() {
  if (rowUnread_) return;  // its read error was counted: the writer never sees the row
  writer_->NewRecord();
  for (int i = 0; i < columnCount_; ++i) {
    std::string_view value;
    try {
      value = reader_->FilteredValueView(i);
    } catch (const std::exception& e) {
      LogDebug("TGridDataConverter.ConvertOneRecord DataReader.FilteredValue(" + std::to_string(i) + ")");
      HandleReadError(e.what());
      // The row is dropped at the first column that fails. SetAside saves the reader's raw row,
      // not the values set so far.
      return;
    }
    try {
      writer_->SetValue(i, value);
    } catch (const TDestinationError&) {
      throw;
    } catch (const std::exception& e) {
      LogDebug("TGridDataConverter.ConvertOneRecord DataWriter.SetValue(" + std::to_string(i) + ")");
      HandleSetValueError(i, value, e.what());
      return;
    }
  }
  try {
    writer_->Write();
  } catch (const TDestinationError&) {
    throw;
  } catch (const std::exception& e) {
    LogWriteError(e.what());
    HandleWriteError(e.what());
  }
}

void TGridDataConverter::LogWriteError(std::string_view message) {
  if (!DebugEnabled()) return;
  const int errors = Status().ErrorRows;
  // ErrorRows is read before HandleWriteError counts this row. Counts 0 to 19 therefore log in
  // full, count 20 logs the notice once, and later errors log nothing.
  if (errors < kLoggedWriteErrors) {
    LogDebug("TGridDataConverter.ConvertOneRecord DataWriter.Write " + reader_->GetPositionText() + ": " +
             std::string(message));
  } else if (errors == kLoggedWriteErrors) {
    LogDebug("TGridDataConverter.ConvertOneRecord DataWriter.Write Error Count>20");
  }
}

void TGridDataConverter::DoAfterConvertAll() {
  // Only batch writers hold rows that still need flushing here.
  if (!writer_->IsBatchMode()) return;
  try {
    writer_->Flush();
    UpdateProgress(1);
  } catch (const TDestinationError&) {
    throw;
  } catch (const std::exception& e) {
    HandleWriteError(e.what());
  }
}

void TGridDataConverter::SetAside() {
  // A row saved in the bad file needs no further report. Otherwise its quoted text goes into the
  // error report, so the values are not lost.
  if (badFile_->WriteCurrentRow()) return;
  ReportError("Not saved in a bad-row file, at: " + reader_->GetPositionText() + ", Values: " +
                  badFile_->CurrentRowText(),
              badFile_->Failure());
}

void TGridDataConverter::HandleReadError(std::string_view message) {
  ++Status().ErrorRows;
  ReportError("Read Data Error, at: " + reader_->GetPositionText(), message);
  SetAside();
}

void TGridDataConverter::HandleSetValueError(int column, std::string_view value, std::string_view message) {
  ++Status().ErrorRows;
  std::string text = "Set Value Error, at " + reader_->GetPositionText() + ", Col: " + std::to_string(column) +
                     " [" + reader_->GetFieldName(column) + "]" + ", Value: ";
  text += LogExcerpt(value);
  ReportError(std::move(text), message);
  SetAside();
}

void TGridDataConverter::HandleWriteError(std::string_view message) {
  if (writer_->IsBatchMode()) {
    // In batch mode the writer reports how many rows the batch lost. They are counted together,
    // and none is sent to the bad file.
    Status().ErrorRows += writer_->GetBatchErrorCount();
    ReportError(writer_->GetBatchErrorRows(), writer_->GetBatchErrorText());
    return;
  }
  ++Status().ErrorRows;
  std::string text = "Write Data Error, at: " + reader_->GetPositionText() + "\r\n";
  for (int i = 0; i < columnCount_; ++i) {
    // Values are trimmed for the message, and Length counts code points, so "é" counts 1, not its
    // 2 bytes.
    const std::string value = Trim(reader_->GetValue(i));
    text += "Col: " + std::to_string(i) + "  Value: " + LogExcerpt(value) + "  Length: " +
            std::to_string(CodePointCount(value)) + "\r\n";
  }
  ReportError(std::move(text), message);
  SetAside();
}

}  // namespace pentra
