/*
 * Test doubles for progress reporting: a batch view whose overrides keep only the latest bar,
 * texts and item list the monitor sent, and a clock the test moves by setting its time.
 */
#pragma once
// A progress display that keeps what it was last told, and a clock the test moves by hand.
#include <cstdint>
#include <string>
#include <vector>

#include "run/GUIProgressMonitor.h"
#include "run/ProgressBatchOutputer.h"

namespace pentra::testing {

class RecordingProgressView : public TBatchView {
public:
  void ShowBar(int64_t position_, int64_t maximum_) override {
    position = position_;
    maximum = maximum_;
  }
  void ShowPercent(std::string_view text) override { percent = text; }
  void ShowInfo(std::string_view text) override {
    info = text;
    ++infoUpdates;
  }
  void ShowStatus(std::string_view text) override { status = text; }
  void ClearItems() override { items.clear(); }
  void AddItem(const TBatchItem& item) override { items.push_back(item); }

  // -1 and "untouched" mark fields that no call has set yet.
  int64_t position = -1;
  int64_t maximum = -1;
  std::string percent = "untouched";
  std::string info = "untouched";
  std::string status = "untouched";
  int infoUpdates = 0;
  std::vector<TBatchItem> items;
};

struct ManualClock {
  TGUIProgressMonitor::TClock Reader() {
    // The reader captures this clock, so the clock must outlive whatever holds the reader.
    return [this] { return now; };
  }
  int64_t now = 1'000'000;
};

}  // namespace pentra::testing
