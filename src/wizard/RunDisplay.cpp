/*
 * Gathers run progress from the sinks into one TRunDisplayChanges under a mutex and throttles
 * calls to post. changed_ marks pending changes, posted_ a visit requested but not yet taken, and
 * lastPost_ the clock at the last request. Take hands the changes over and resets both flags, so
 * the next change may post again.
 */
#include "wizard/RunDisplay.h"

#include <chrono>

namespace pentra {

TRunDisplay::TRunDisplay(std::function<void()> post, TClock clock)
    : post_(std::move(post)),
      clock_(std::move(clock)),
      rows_(*this, &TRunDisplayChanges::Rows),
      files_(*this, &TRunDisplayChanges::Files),
      pane_(*this) {
  if (!clock_) {
    clock_ = [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
    };
  }
  // Starting one interval back lets the first change post at once.
  lastPost_ = clock_() - kIntervalMs;
}

bool TRunDisplay::DueLocked() {
  // Only one visit is outstanding at a time; e.g. after a post at 100 ms, a change at 110 ms
  // waits, and PostIfDue at 131 ms posts it.
  if (!changed_ || posted_) return false;
  const int64_t now = clock_();
  if (now - lastPost_ < kIntervalMs) return false;
  posted_ = true;
  lastPost_ = now;
  return true;
}

void TRunDisplay::PostIfDue() {
  bool due;
  {
    const std::lock_guard<std::mutex> hold(lock_);
    due = DueLocked();
  }
  // post_ is called outside the lock, so a post that takes the changes at once does not block on
  // the non-recursive mutex.
  if (due && post_) post_();
}

void TRunDisplay::Change(const std::function<void(TRunDisplayChanges&)>& change) {
  bool due;
  {
    const std::lock_guard<std::mutex> hold(lock_);
    change(changes_);
    changed_ = true;
    due = DueLocked();
  }
  if (due && post_) post_();
}

TRunDisplayChanges TRunDisplay::Take() {
  const std::lock_guard<std::mutex> hold(lock_);
  // Only the pane lines and the items are reset; Rows and Files persist, so each take carries the
  // whole progress as last told.
  TRunDisplayChanges taken = changes_;
  changes_.Cleared = false;
  changes_.Lines.clear();
  changes_.ItemsCleared = false;
  changes_.Items.clear();
  changed_ = false;
  posted_ = false;
  return taken;
}

void TRunDisplay::TProgressSink::ShowBar(int64_t position, int64_t maximum) {
  owner_.Change([this, position, maximum](TRunDisplayChanges& changes) {
    (changes.*state_).Position = position;
    (changes.*state_).Maximum = maximum;
  });
}

void TRunDisplay::TProgressSink::ShowPercent(std::string_view text) {
  // The view is copied into a string while Change runs, so it only has to live for this call.
  owner_.Change([this, text](TRunDisplayChanges& changes) { (changes.*state_).Percent = text; });
}

void TRunDisplay::TProgressSink::ShowInfo(std::string_view text) {
  owner_.Change([this, text](TRunDisplayChanges& changes) { (changes.*state_).Info = text; });
}

void TRunDisplay::TProgressSink::ShowStatus(std::string_view text) {
  owner_.Change([this, text](TRunDisplayChanges& changes) { (changes.*state_).Status = text; });
}

void TRunDisplay::TProgressSink::ClearItems() {
  owner_.Change([](TRunDisplayChanges& changes) {
    changes.ItemsCleared = true;
    changes.Items.clear();
  });
}

void TRunDisplay::TProgressSink::AddItem(const TBatchItem& item) {
  // Capturing by reference holds because Change applies the lambda before it returns.
  owner_.Change([&item](TRunDisplayChanges& changes) { changes.Items.push_back(item); });
}

void TRunDisplay::TPaneSink::Clear() {
  owner_.Change([](TRunDisplayChanges& changes) {
    changes.Cleared = true;
    changes.Lines.clear();
  });
}

void TRunDisplay::TPaneSink::AddLine(std::string_view line) {
  owner_.Change([line](TRunDisplayChanges& changes) { changes.Lines.emplace_back(line); });
}

}  // namespace pentra
