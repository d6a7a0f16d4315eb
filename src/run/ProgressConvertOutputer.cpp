/*
 * Drives a TGUIProgressMonitor from a source's convert status. Every message goes both to the
 * window's pane and, through the base Output, to the log file.
 */
#include "run/ProgressConvertOutputer.h"

#include "engine/ProgressTexts.h"

namespace pentra {

TProgressConvertOutputer::TProgressConvertOutputer(TProgressView& progressView, TMessagePane& pane,
                                                   TGUIProgressMonitor::TClock clock)
    : monitor_(progressView, "records", std::move(clock)), pane_(pane) {}

void TProgressConvertOutputer::Clear() {
  pane_.Clear();
  monitor_.Reset();
}

void TProgressConvertOutputer::Output(std::string_view text) {
  pane_.AddLine(text);
  // The pane gets the line before the log file does.
  TConvertOutputer::Output(text);
}

void TProgressConvertOutputer::OnError(TConvertStatus& status) { Output(status.ErrorText); }

void TProgressConvertOutputer::OnBegin(TConvertStatus& status) {
  monitor_.Start();
  ShowTotal(status.TotalRows);
  monitor_.Progress(0);
}

void TProgressConvertOutputer::OnProgress(TConvertStatus& status) {
  // a total counted while the rows move arrives with a progress
  if (status.TotalRows != shownTotal_) ShowTotal(status.TotalRows);
  monitor_.Progress(status.SuccessRows);
}

void TProgressConvertOutputer::ShowTotal(int total) {
  shownTotal_ = total;
  monitor_.SetTotal(total);
  monitor_.SetUpdateInterval(RowUpdateInterval(total));
}

void TProgressConvertOutputer::OnEnd(TConvertStatus& status) {
  // The total is set again at the end, so the bar's maximum matches the final status even when no
  // progress report brought that total.
  monitor_.SetTotal(status.TotalRows);
  monitor_.Finish(status.SuccessRows);
  const std::string summary = ConvertSummaryText(status, monitor_.Unit(), monitor_.Elapsed());
  monitor_.ShowText(summary);
  Output(summary);
  // The status line changes only when there is a status text; otherwise the one shown before
  // stays.
  if (const std::string statusText = ConvertStatusText(status); !statusText.empty()) monitor_.ShowStatus(statusText);
}

}  // namespace pentra
