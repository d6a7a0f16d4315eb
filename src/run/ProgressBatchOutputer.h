#pragma once
// The progress over the sources of an N To 1 run in a window: one more source done moves
// the file progress on, and each source's result becomes a line of the item table.
#include <optional>
#include <string>
#include <string_view>

#include "run/BatchOutputer.h"
#include "run/GUIProgressMonitor.h"

namespace pentra {

// One source of an N To 1 run as its run reported it.
struct TBatchItem {
  std::string SourceName;
  // "Success", "Partly" or "Failed".
  std::string State;
  // The rows written; none for a failed source.
  std::optional<int> Rows;
  std::string DestName;

  bool operator==(const TBatchItem&) const = default;
};

// The file progress display and the item table of a run page.
class TBatchView : public TProgressView {
public:
  virtual void ClearItems() = 0;
  virtual void AddItem(const TBatchItem& item) = 0;
};

class TProgressBatchOutputer : public TBatchOutputer {
public:
  // The view is not owned; unit is the session's kind word.
  explicit TProgressBatchOutputer(TBatchView& view, std::string unit = "files", TGUIProgressMonitor::TClock clock = {});

  TGUIProgressMonitor& Monitor() { return monitor_; }

  // A new run: display, names, counters and the item table emptied.
  void Start() override;
  void SetCount(int items) override;
  // A new source: its destination and rows are not known yet.
  void SetSourceName(std::string_view name) override;
  // Every state but "Failed" counts the source as done.
  void SetState(std::string_view state) override;
  void SetRows(int rows) override;
  // The last report of a source: its line goes to the item table.
  void SetDestName(std::string_view name) override;
  // "Total Records: " + the rows of the run, after the information line.
  void Finish(long long totalRows) override;
  void ShowMessage(std::string_view text) override;

private:
  // The sources done, once the current source and its destination are both named.
  void ShowProgress();

  TBatchView& view_;
  TGUIProgressMonitor monitor_;
  TBatchItem current_;
  int itemsDone_ = 0;
};

}  // namespace pentra
