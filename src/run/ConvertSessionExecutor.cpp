/*
 * Drives a conversion session item by item through one TGridDataConverter that shares the
 * executor's single item_, sorting item names into succeeded and failed lists and adding their
 * rows to a total. Execute wires the optional outputers to the converter's status, then ConvertAll
 * loops over the items until done or stopped. Afterwards the source set finishes the succeeded
 * items, which may turn some into failures before the summary is reported. Stop only raises a flag
 * and stops the converter, so the loop ends after the current item.
 */
#include "run/ConvertSessionExecutor.h"

#include <exception>

#include "app/Error.h"
#include "app/ExceptionStat.h"
#include "app/FileUtils.h"
#include "app/Log.h"
#include "engine/BadFileCreator.h"
#include "app/TextUtils.h"
#include "rows/DestinationError.h"
#include "run/BatchOutputer.h"
#include "run/ConvertOutputer.h"
#include "session/ConvertSession.h"
#include "session/SourceSetOptions.h"

namespace pentra {

namespace {

void LogDebug(std::string_view text) { TLog::Global().Debug(text); }

std::string IndexText(int index) { return std::to_string(index); }

}  // namespace

std::string TConvertSessionExecutor::KindWord(std::string_view sourceType) {
  if (sourceType == "TableSet") return "tables";
  if (sourceType == "MongoCollectionSet") return "collections";
  // Any other source type, an unknown one included, counts as "files".
  return "files";
}

void TConvertSessionExecutor::SetSession(TTaskSession& session) {
  // The cast fails for any other session type, and the call then throws before anything runs.
  session_ = dynamic_cast<TConvertSession*>(&session);
  if (!session_) throw Error("TConvertSessionExecutor.SetSession: not a conversion session");
  converter_.SetConvertItem(&item_);
}

void TConvertSessionExecutor::SetOutputer(TOutputer* outputer) {
  TSessionExecutor::SetOutputer(outputer);
  convertOutputer_ = dynamic_cast<TConvertOutputer*>(outputer);
}

void TConvertSessionExecutor::Output(std::string_view text) {
  if (TOutputer* outputer = Outputer()) outputer->Output(text);
}

void TConvertSessionExecutor::Report(std::string_view text) {
  Output(text);
  LogDebug(text);
}

bool TConvertSessionExecutor::Execute() {
  // This check sits outside the try, so a missing session raises to the caller instead of giving
  // false.
  if (!session_) throw Error("TConvertSessionExecutor.Execute: no session");
  if (session_->Context().windowed) DumpTemplate();
  bool result = true;
  try {
    itemCount_ = session_->GetItemCount();
    if (batchOutputer_) {
      batchOutputer_->Start();
      batchOutputer_->SetCount(itemCount_);
    }
    if (convertOutputer_) {
      convertOutputer_->SetStatus(&converter_.Status());
      convertOutputer_->Attach();
    }
    ConvertAll();
  } catch (const std::exception& error) {
    Output(error.what());
    TLog::Global().Error(std::string("In TConvertSessionExecutor.Execute, ") + error.what());
    result = false;
  }
  TExceptionStat::ShowIfErrors("Convert Has Exception.");
  return result;
}

void TConvertSessionExecutor::DumpTemplate() {
  const std::string path = ApplicationDataFolder() + "/recent." + session_->DefaultExt();
  if (const std::string reason = TestWrite(path); !reason.empty()) {
    LogDebug("Cannot create template session file \"" + path + "\": " + reason);
    return;
  }
  try {
    session_->WriteOptions(path);
    LogDebug(LoadText(path));
  } catch (const std::exception& error) {
    LogDebug(std::string("Cannot dump session file: ") + error.what());
  }
}

void TConvertSessionExecutor::ConvertAll() {
  totalRows_ = 0;
  failedItems_.clear();
  succeededItems_.clear();
  Report("Start Convert");
  // A throw from here reaches Execute's catch before any item has run.
  session_->SourceSet().CheckFinishItems();
  int attempted = 0;
  // attempted counts only the items actually tried: with 5 items and a stop during the third, it
  // ends at 3.
  for (int i = 0; i < itemCount_ && !stopped_; ++i) {
    ++attempted;
    ConvertOne(i);
  }
  // Clears the flag so the next Execute starts unstopped.
  stopped_ = false;
  // A set whose last source failed or that was stopped early still commits what it wrote.
  converter_.EndPendingWork();
  FinishItems();
  Report("Total Convert Records: " + std::to_string(totalRows_));
  Report("End Convert");
  // A single-item run gets no summary lines.
  if (itemCount_ > 1) ReportSummary(attempted);
  if (batchOutputer_) batchOutputer_->Finish(totalRows_);
}

void TConvertSessionExecutor::FinishItems() {
  // Every finish note is reported; only the failed ones move their item from the succeeded to the
  // failed list.
  for (const TItemFinish& finish : session_->SourceSet().FinishItems(succeededItems_)) {
    Report(finish.note);
    if (!finish.failed) continue;
    std::erase(succeededItems_, finish.item);
    failedItems_.push_back(finish.item);
  }
}

void TConvertSessionExecutor::ConvertOne(int index) {
  std::string name;
  try {
    session_->ConfigOne(index, item_);
    name = session_->SourceSet().SourceOptions().GetSourcePath();
  } catch (const std::exception& error) {
    ReportItemFailure("ConvertSession.ConfigOne(" + IndexText(index) + ")", error.what());
    // When ConfigOne throws, name was never set, so the item is listed by its index, e.g. "Item on
    // index: 2".
    failedItems_.push_back(name.empty() ? "Item on index: " + IndexText(index) : name);
    return;
  }
  const bool converts = session_->CanConvert();
  item_.BadFileCreator().Start();
  if (converts) {
    try {
      converter_.Convert();
    } catch (const std::exception& error) {
      ReportUnsavedBadRows();
      // The debug line prefers the converter's step name to the error text, with the converter's
      // pass count as the data index.
      const std::string step = converter_.StepName().empty() ? error.what() : std::string(converter_.StepName());
      LogDebug("MaybeExceptReason: " + step + " , DataIndex: " + std::to_string(converter_.Passes()) + ". ");
      // The rows the destination kept count, though the item failed: it ends "Partly".
      const int kept = converter_.Status().SuccessRows;
      ReportItemFailure("GridDataConverter.Execute", error.what(), kept);
      failedItems_.push_back(name);
      totalRows_ += kept;
      // A destination that failed would fail every item after this one as well.
      if (dynamic_cast<const TDestinationError*>(&error)) stopped_ = true;
      return;
    }
  }
  try {
    session_->AfterConvertOne(index);
  } catch (const std::exception& error) {
    // A failure after the conversion is only logged at debug level; the item is still judged by
    // its rows below.
    LogDebug("ConvertSession.AfterConvertOne(" + IndexText(index) + "): " + error.what());
  }
  // A structure-only item moves no rows.
  const TConvertStatus& status = converter_.Status();
  const int rows = converts ? status.SuccessRows : 0;
  totalRows_ += rows;
  // A source cut off in the middle is never a clean import: its rows are kept, the item
  // ends partly, and the log says why.
  const std::string readFailure = converts ? item_.DataReader().ReadFailure() : "";
  if (!readFailure.empty()) Report(readFailure);
  ReportUnsavedBadRows();
  // Example: 100 rows read with 3 ErrorRows makes the item Partly, and its SuccessRows still go
  // into the total.
  const bool partly = converter_.IsStopped() || (converts && status.ErrorRows > 0) || !readFailure.empty();
  (partly ? failedItems_ : succeededItems_).push_back(name);
  ReportItemState(partly ? "Partly" : "Success", rows);
}

void TConvertSessionExecutor::ReportUnsavedBadRows() {
  const std::string& failure = item_.BadFileCreator().Failure();
  if (!failure.empty())
    Report("Rejected rows could not be saved in a bad-row file (" + failure + "); their values are in this log.");
}

void TConvertSessionExecutor::ReportItemState(std::string_view state, int rows) {
  if (!batchOutputer_) return;
  batchOutputer_->SetSourceName(session_->GetSourceName());
  batchOutputer_->SetState(state);
  // A failed item's row cell is left unset.
  if (state != "Failed") batchOutputer_->SetRows(rows);
  batchOutputer_->SetDestName(session_->GetDestName());
}

void TConvertSessionExecutor::ReportItemFailure(const std::string& place, const std::string& message, int keptRows) {
  Output("Convert Failed");
  Output("ConvertSessionExecutor.Convert " + place + " Exception");
  Output(message);
  // The operating system's sharing violation: another program holds the file open.
  if (Trim(message) == "I/O error 32") Output("Please close data file if it is opened in other application.");
  // Example: a failure after 40 saved rows shows "Partly" with 40 rows; one before any row shows
  // "Failed".
  ReportItemState(keptRows > 0 ? "Partly" : "Failed", keptRows);
  TLog::Global().Error("In " + place + ", " + message);
}

void TConvertSessionExecutor::ReportSummary(int attempted) {
  const std::string kind = KindWord(session_->TypeOptions().SourceType);
  // failed counts Partly items and those the source set could not finish, so Succeeded is
  // attempted minus all of them: 4 tried with 1 failed gives 3.
  const int failed = static_cast<int>(failedItems_.size());
  Report("Total " + std::to_string(itemCount_) + " " + kind);
  Report("Converted " + std::to_string(attempted) + " " + kind);
  Report("Succeeded " + std::to_string(attempted - failed) + " " + kind);
  Report("Failed (partly) " + std::to_string(failed) + " " + kind);
  if (failed == 0) return;
  Report("Failed (partly) " + kind + ":");
  for (const std::string& name : failedItems_) Report(name);
}

void TConvertSessionExecutor::Stop() {
  // stopped_ is atomic, so setting it here while ConvertAll's loop reads it is well-defined.
  stopped_ = true;
  converter_.Stop();
  Output("Stopped");
}

}  // namespace pentra
