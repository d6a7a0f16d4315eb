#pragma once
// What a long-running task (a download) reports while it works. The GUI binds an
// implementation to its progress bar and labels; unattended runs use the mock.
#include <cstdint>
#include <string_view>

namespace pentra {

class TProgressMonitor {
public:
  virtual ~TProgressMonitor() = default;
  virtual void Reset() = 0;
  virtual void SetMax(int64_t maximum) = 0;
  virtual void SetPosition(int64_t position) = 0;
  virtual void Finish() = 0;
  virtual void ShowMessage(std::string_view message) = 0;
};

// Does nothing: the monitor of downloads nobody watches.
class TMockProgressMonitor : public TProgressMonitor {
public:
  void Reset() override {}
  void SetMax(int64_t) override {}
  void SetPosition(int64_t) override {}
  void Finish() override {}
  void ShowMessage(std::string_view) override {}
};

}  // namespace pentra
