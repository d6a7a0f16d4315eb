/*
 * Times one row loop and resets its counters, firing the begin and end events around it.
 */
#include "engine/ConvertStatus.h"

#include <chrono>

namespace pentra {

double TickCount() {
  using namespace std::chrono;
  // The epoch of steady_clock is unspecified, so only differences between these values mean
  // anything.
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void TConvertStatus::Reset() {
  SuccessRows = 0;
  ErrorRows = 0;
  Message.clear();
  ErrorText.clear();
  StartTime = TickCount();
  Fire(OnBegin);
}

void TConvertStatus::Finish() {
  EndTime = TickCount();
  Fire(OnEnd);
}

void TConvertStatus::Settle() {
  // With TotalRows 100, SuccessRows 98 and no errors, TotalRows becomes 98; with any error row the
  // announced total stays.
  if (SuccessRows != TotalRows && ErrorRows == 0) TotalRows = SuccessRows;
}

}  // namespace pentra
