#pragma once
// The display of one progress: a download's bytes, a row loop's rows, an N To 1 run's files.
// The GUI binds an implementation to its progress bar and labels; unattended work uses the
// mock.
#include <cstdint>
#include <string_view>

namespace pentra {

class TProgressMonitor {
public:
  virtual ~TProgressMonitor() = default;
  // The amount of work to do; -1 when it is not known.
  virtual void SetTotal(int64_t total) = 0;
  // done units of the work are done.
  virtual void Progress(int64_t done) = 0;
  // The work ended with done units done.
  virtual void Finish(int64_t done) = 0;
  // Back to nothing done and nothing said.
  virtual void Reset() = 0;
  // A notice about the work as a whole ("Download Complete.", a stop reason).
  virtual void ShowStatus(std::string_view text) = 0;
  // The running information line.
  virtual void ShowText(std::string_view text) = 0;
};

// Does nothing: the monitor of work nobody watches.
class TMockProgressMonitor : public TProgressMonitor {
public:
  void SetTotal(int64_t) override {}
  void Progress(int64_t) override {}
  void Finish(int64_t) override {}
  void Reset() override {}
  void ShowStatus(std::string_view) override {}
  void ShowText(std::string_view) override {}
};

}  // namespace pentra
