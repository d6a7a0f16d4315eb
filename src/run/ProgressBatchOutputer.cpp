/*
 * Feeds the per-source reports of an N To 1 run into the item table and a TGUIProgressMonitor that
 * counts sources. A source's reports come in order: its name, then its state and rows, then its
 * destination name, which adds its line to the table.
 */
#include "run/ProgressBatchOutputer.h"

#include "engine/ProgressTexts.h"

namespace pentra {

TProgressBatchOutputer::TProgressBatchOutputer(TBatchView& view, std::string unit, TGUIProgressMonitor::TClock clock)
    : view_(view), monitor_(view, std::move(unit), std::move(clock)) {}

void TProgressBatchOutputer::Start() {
  monitor_.Reset();
  current_ = {};
  itemsDone_ = 0;
  view_.ClearItems();
}

void TProgressBatchOutputer::SetCount(int items) {
  monitor_.SetTotal(items);
  // The update interval is derived from the source count, as the row interval is from the row
  // total.
  monitor_.SetUpdateInterval(FileUpdateInterval(items));
}

void TProgressBatchOutputer::SetSourceName(std::string_view name) {
  current_ = {};
  current_.SourceName = name;
}

void TProgressBatchOutputer::SetState(std::string_view state) {
  current_.State = state;
  // A failed source still gets a line but does not advance the count: with 3 sources of which the
  // second fails, the progress ends at 2 of 3.
  if (state != "Failed") ++itemsDone_;
  ShowProgress();
}

void TProgressBatchOutputer::SetRows(int rows) {
  current_.Rows = rows;
  ShowProgress();
}

void TProgressBatchOutputer::SetDestName(std::string_view name) {
  current_.DestName = name;
  // AddItem is called only here, so a source that never gets a destination name has no line in the
  // table.
  view_.AddItem(current_);
  ShowProgress();
}

void TProgressBatchOutputer::ShowProgress() {
  // Until the destination is named, SetState and SetRows leave the display as it is.
  if (!current_.SourceName.empty() && !current_.DestName.empty()) monitor_.Progress(itemsDone_);
}

void TProgressBatchOutputer::Finish(long long totalRows) {
  monitor_.AppendText("Total Records: " + std::to_string(totalRows));
}

void TProgressBatchOutputer::ShowMessage(std::string_view text) { monitor_.ShowStatus(text); }

}  // namespace pentra
