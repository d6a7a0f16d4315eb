#pragma once
// The counters and events of one row loop. Outputers bind the events; the loop works the
// same without any listener.
#include <functional>
#include <string>

namespace pentra {

// Milliseconds of a monotonic clock.
double TickCount();

class TConvertStatus {
public:
  using TEvent = std::function<void(TConvertStatus&)>;

  TEvent OnBegin;
  TEvent OnEnd;
  TEvent OnError;
  TEvent OnStop;
  TEvent OnProgress;

  int TotalRows = 0;
  int SuccessRows = 0;
  int ErrorRows = 0;
  double StartTime = 0;
  double EndTime = 0;
  std::string Message;
  std::string ErrorText;
  std::string SourceDescription;
  std::string DestDescription;

  double Elapsed() const { return TickCount() - StartTime; }

  // Counters and texts cleared, start time taken, then on-begin.
  void Reset();
  // End time taken, then on-end.
  void Finish();
  // A loop without errors that wrote another number of rows than announced announced wrongly.
  void Settle();

  void FireError() { Fire(OnError); }
  void FireStop() { Fire(OnStop); }
  void FireProgress() { Fire(OnProgress); }

private:
  void Fire(const TEvent& event) {
    if (event) event(*this);
  }
};

}  // namespace pentra
