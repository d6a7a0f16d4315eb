/*
 * Builds the fields of an exception report and shortens its message for display. TReportFields
 * keeps name and value pairs in a vector, in the order they were first set, and finds them by
 * linear search. The report's constructor fills the fixed fields. PrepareSend later adds or drops
 * the screenshot and log fields before the report goes out.
 */
#include "report/ExceptionReport.h"

#include <algorithm>
#include <filesystem>

#include "app/App.h"
#include "app/DebugHelper.h"
#include "app/FileUtils.h"

namespace pentra {

std::string ShortReportMessage(std::string_view message) {
  // The tests run in this order, so a message that starts with "Assertion failure" and also
  // mentions UniDAC is still "Assertion failure".
  if (message.starts_with("Assertion failure")) return "Assertion failure";
  if (message.starts_with("Access violation")) return "Memory Error";
  if (message.find("UniDAC") != std::string_view::npos) return "Database Error";
  return std::string(message);
}

void TReportFields::Set(std::string_view name, std::string value) {
  const auto found = std::find_if(fields_.begin(), fields_.end(), [&](const TField& f) { return f.first == name; });
  // An empty value erases the field instead of storing it; the order of the other fields is kept.
  if (value.empty()) {
    if (found != fields_.end()) fields_.erase(found);
  } else if (found != fields_.end()) {
    found->second = std::move(value);
  } else {
    fields_.emplace_back(std::string(name), std::move(value));
  }
}

std::string TReportFields::Value(std::string_view name) const {
  for (const TField& field : fields_)
    if (field.first == name) return field.second;
  // Empty values are never stored, so an empty result also means the field is absent.
  return "";
}

bool TReportFields::Has(std::string_view name) const {
  return std::any_of(fields_.begin(), fields_.end(), [&](const TField& f) { return f.first == name; });
}

TExceptionReport::TExceptionReport(std::string message, const std::string& systemInfo) : message_(std::move(message)) {
  fields_.Set("app_name", "Pentravisor");
  fields_.Set("os_version", OperatingSystemText());
  fields_.Set("app_version", FileVersion("/proc/self/exe") + " (x86_64)");
  // The body reads message_, not the parameter, which has already been moved into the member.
  fields_.Set("info", "Exception: " + message_ + "\r\n" + "\r\n" + "System Info: " + systemInfo);
  fields_.Set("msg", message_);
}

void TExceptionReport::PrepareSend(const std::string& screenshotPath, bool includeScreenshot, bool includeLog) {
  std::error_code error;
  const bool screenshot = includeScreenshot && !screenshotPath.empty() && std::filesystem::exists(screenshotPath, error);
  // Setting the field to empty removes a screenshot field left by an earlier call.
  fields_.Set("screenshot", screenshot ? screenshotPath : "");
  TDebugHelper& debug = TDebugHelper::Instance();
  fields_.Set("log", includeLog ? debug.DebugLog().GetText() : "");
  // The log is cleared only after its text has been copied into the field.
  if (includeLog) debug.Clear();
}

}  // namespace pentra
