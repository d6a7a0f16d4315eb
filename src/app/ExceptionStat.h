#pragma once
// The error log kept in memory during a windowed run; it decides whether a finished import
// opens the exception report window.
#include <functional>
#include <memory>
#include <string>

#include "app/Log.h"

namespace pentra {

class TExceptionStat {
public:
  static constexpr size_t kErrorLogLength = 1024;
  using TReportWindow = std::function<void(const std::string& message)>;

  // The exception report window; set by the windowed program, empty otherwise.
  static void SetReportWindow(TReportWindow window);
  // Opens the report window, when there is one, with the message as the user reads it.
  static void ShowReport(const std::string& message);

  // Creates the error memory log and attaches it to "Global" (windowed runs only).
  static void AttachErrorLog();
  static void DetachErrorLog();
  static TMemoryLogAppender* ErrorLog();

  // When the error memory log exists and holds text: the report window with the errors it
  // holds as the user reads them (the caption when none is left), then the error log is cleared.
  static void ShowIfErrors(const std::string& caption);
};

}  // namespace pentra
