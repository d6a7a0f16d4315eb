#pragma once
// What the run page shows of a run that works on another thread: the outputers tell this
// object (from the worker, or from the window when it asks the run to stop), and the
// window takes the changes on its own thread. A change asks for a visit of the window at
// most once per interval; the row loop's hook asks again after each row, so the last
// change is never left waiting.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "run/ProgressBatchOutputer.h"
#include "run/ProgressConvertOutputer.h"

namespace pentra {

// One progress display as last told.
struct TProgressState {
  int64_t Position = 0;
  int64_t Maximum = 0;
  std::string Percent;
  std::string Info;
  std::string Status;
};

// The changes since the window last took them.
struct TRunDisplayChanges {
  bool Cleared = false;            // the message pane was emptied first
  std::vector<std::string> Lines;  // then these lines were added
  TProgressState Rows;             // the row progress
  TProgressState Files;            // the progress over the files of an N To 1 run
  bool ItemsCleared = false;
  std::vector<TBatchItem> Items;
};

class TRunDisplay {
public:
  static constexpr int64_t kIntervalMs = 30;
  // Milliseconds of a monotonic clock.
  using TClock = std::function<int64_t()>;

  // post is called (on any thread) when the window should take the changes; without a
  // clock the steady clock is read.
  explicit TRunDisplay(std::function<void()> post, TClock clock = {});

  TProgressView& RowView() { return rows_; }
  TBatchView& FileView() { return files_; }
  TMessagePane& Pane() { return pane_; }

  // Posts when something changed, nothing is posted yet and the interval has passed.
  void PostIfDue();
  // The changes since the last call; the next change may post again.
  TRunDisplayChanges Take();

private:
  class TProgressSink : public TBatchView {
  public:
    TProgressSink(TRunDisplay& owner, TProgressState TRunDisplayChanges::*state) : owner_(owner), state_(state) {}
    void ShowBar(int64_t position, int64_t maximum) override;
    void ShowPercent(std::string_view text) override;
    void ShowInfo(std::string_view text) override;
    void ShowStatus(std::string_view text) override;
    void ClearItems() override;
    void AddItem(const TBatchItem& item) override;

  private:
    TRunDisplay& owner_;
    TProgressState TRunDisplayChanges::*state_;
  };
  class TPaneSink : public TMessagePane {
  public:
    explicit TPaneSink(TRunDisplay& owner) : owner_(owner) {}
    void Clear() override;
    void AddLine(std::string_view line) override;

  private:
    TRunDisplay& owner_;
  };

  // Applies the change under the lock, then posts when due.
  void Change(const std::function<void(TRunDisplayChanges&)>& change);
  bool DueLocked();

  std::function<void()> post_;
  TClock clock_;
  std::mutex lock_;
  TRunDisplayChanges changes_;
  bool changed_ = false;
  bool posted_ = false;
  int64_t lastPost_ = 0;
  TProgressSink rows_;
  TProgressSink files_;
  TPaneSink pane_;
};

}  // namespace pentra
