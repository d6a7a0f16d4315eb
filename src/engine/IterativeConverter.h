#pragma once
// The row loop of one source-to-table pair: moves rows one by one, counts them into a
// TConvertStatus, stops on request or when the error limit is passed.
#include <atomic>
#include <functional>
#include <string>
#include <string_view>

#include "engine/ConvertStatus.h"

namespace pentra {

class TIterativeConverter {
public:
  virtual ~TIterativeConverter() = default;

  // Runs one whole loop; errors escape to the caller after the clean-up. A row's failure
  // counts and the loop goes on; a failure of the destination (TDestinationError) ends the
  // loop at once, and the success count then holds only the rows the destination kept.
  bool Convert();
  // Safe from another thread: the loop reads the flag between two rows.
  void Stop() { stopped_.store(true, std::memory_order_relaxed); }
  bool IsStopped() const { return stopped_.load(std::memory_order_relaxed); }

  TConvertStatus& Status() { return status_; }
  // The step being executed when an error escaped the loop; empty before the loop.
  std::string_view StepName() const { return step_; }
  int Passes() const { return passes_; }

  // Called after every row, where a windowed run lets its display catch up.
  void SetProgressHook(std::function<void()> hook) { progressHook_ = std::move(hook); }

protected:
  virtual void Init() {}
  virtual void StartConvert();
  virtual void DoAfterConvertAll() {}
  virtual void EndConvert();
  virtual void Cleanup() {}
  virtual bool IsNothingToDo() { return false; }
  virtual bool HasNext() = 0;
  virtual void Next() = 0;
  virtual void ConvertOneRecord() = 0;
  virtual bool IsTotalUnknown() { return status_.TotalRows == -1; }
  virtual void CalcTotalRows() = 0;
  // A total that was not known when the loop started comes in while the rows move.
  virtual void RefreshTotal() {}
  virtual int GetRecNo() = 0;
  // An error escaped between StartConvert and EndConvert; ends what the loop started.
  // May raise a TDestinationError of its own, which then replaces the first error.
  virtual void AbortConvert() {}

  void UpdateProgress(int adjustment);
  // A row error: the status's error text becomes text + CR LF + message.
  void ReportError(std::string text, std::string_view message);
  // A step error: "On record index " + row + ", " + message.
  void ReportStepError(std::string_view message);

  void SetErrorLimit(int limit) { errorLimit_ = limit; }

private:
  // StartConvert, the row loop and EndConvert; AbortConvert when an error escapes.
  void ConvertRows();
  void RunLoop();
  void CleanupAfterError();
  bool ShouldStop();

  std::atomic<bool> stopped_{false};
  int errorLimit_ = 0;
  TConvertStatus status_;
  int errorsLogged_ = 0;
  int passes_ = 0;
  std::string_view step_;
  std::function<void()> progressHook_;
};

}  // namespace pentra
