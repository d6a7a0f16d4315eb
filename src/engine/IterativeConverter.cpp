#include "engine/IterativeConverter.h"

#include <algorithm>

#include "app/Error.h"
#include "app/Log.h"
#include "rows/DestinationError.h"

namespace pentra {

namespace {
// At most this many row errors per loop reach the error log, so one bad source does not
// flood the exception report.
constexpr int kLoggedErrorsPerLoop = 5;
}  // namespace

bool TIterativeConverter::Convert() {
  // A loop that fails before it starts has moved no row.
  status_.SuccessRows = 0;
  status_.ErrorRows = 0;
  try {
    Init();
    if (!IsNothingToDo()) ConvertRows();
  } catch (const TDestinationError& e) {
    // The destination failed: the rows it lost were counted as written.
    status_.SuccessRows = std::max(0, status_.SuccessRows - e.LostRows());
    CleanupAfterError();
    throw;
  } catch (...) {
    CleanupAfterError();
    throw;
  }
  Cleanup();
  return true;
}

void TIterativeConverter::ConvertRows() {
  try {
    StartConvert();
    RunLoop();
  } catch (...) {
    // A failure of the destination while ending raises instead of the first error.
    AbortConvert();
    throw;
  }
  EndConvert();
}

void TIterativeConverter::CleanupAfterError() {
  try {
    Cleanup();
  } catch (const std::exception& e) {
    TLog::Global().Debug(std::string("Cleanup after an error failed: ") + e.what());
  }
}

void TIterativeConverter::StartConvert() {
  stopped_.store(false, std::memory_order_relaxed);
  errorsLogged_ = 0;
  passes_ = 0;
  step_ = {};
  CalcTotalRows();
  status_.Reset();
}

void TIterativeConverter::RunLoop() {
  step_ = "HasNext";
  while (HasNext() && !ShouldStop()) {
    step_ = "ConvertOneRecord";
    ConvertOneRecord();
    step_ = "DoAfterConvertSome";
    UpdateProgress(0);
    step_ = "Next";
    Next();
    ++passes_;
    step_ = "HasNext";
  }
  DoAfterConvertAll();
}

bool TIterativeConverter::ShouldStop() {
  if (IsStopped()) return true;
  if (errorLimit_ > 0 && status_.ErrorRows > errorLimit_) {
    status_.Message = "Maxinum error count (" + std::to_string(errorLimit_) + ") exceeded. ";
    TLog::Global().Info(status_.Message);
    status_.FireStop();
    return true;
  }
  return !IsTotalUnknown() && status_.TotalRows < GetRecNo();
}

void TIterativeConverter::EndConvert() {
  RefreshTotal();
  if (!IsStopped()) status_.Settle();
  status_.Finish();
}

void TIterativeConverter::UpdateProgress(int adjustment) {
  RefreshTotal();
  status_.SuccessRows = std::max(0, GetRecNo() - status_.ErrorRows - adjustment);
  status_.FireProgress();
  if (progressHook_) progressHook_();
}

void TIterativeConverter::ReportError(std::string text, std::string_view message) {
  text += "\r\n";
  text += message;
  status_.ErrorText = std::move(text);
  status_.FireError();
  if (errorsLogged_ < kLoggedErrorsPerLoop) {
    TLog::Global().Error(message);
    ++errorsLogged_;
  }
}

void TIterativeConverter::ReportStepError(std::string_view message) {
  status_.ErrorText = "On record index " + std::to_string(GetRecNo()) + ", " + std::string(message);
  status_.FireError();
  TLog::Global().Error(message);
}

}  // namespace pentra
