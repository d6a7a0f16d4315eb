#pragma once
// The contents of an exception report: the short message the window shows, and the fields
// that go to the maker's report service (or into a saved report).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pentra {

// "Assertion failure" / "Memory Error" / "Database Error" for the messages that begin or
// contain those markers (letter case compared exactly); any other message itself.
std::string ShortReportMessage(std::string_view message);

// Report fields in the order they were first set. Setting a field to an empty value
// removes it, so an empty field is never sent.
class TReportFields {
public:
  using TField = std::pair<std::string, std::string>;

  void Set(std::string_view name, std::string value);
  std::string Value(std::string_view name) const;
  bool Has(std::string_view name) const;
  const std::vector<TField>& Items() const { return fields_; }

private:
  std::vector<TField> fields_;
};

class TExceptionReport {
public:
  // Fills the fixed fields: "app_name", "os_version", "app_version" (the file version +
  // " (x86_64)"), "info" ("Exception: " + message, an empty line, "System Info: " + the
  // system information) and "msg".
  TExceptionReport(std::string message, const std::string& systemInfo);

  const std::string& Message() const { return message_; }
  std::string ShortMessage() const { return ShortReportMessage(message_); }
  const TReportFields& Fields() const { return fields_; }

  // The first steps of sending: "screenshot" names the screenshot file when it is included
  // and exists; "log" holds the debug memory log when it is included, and the debug log is
  // then cleared, so a second report starts with an empty log.
  void PrepareSend(const std::string& screenshotPath, bool includeScreenshot, bool includeLog);

private:
  std::string message_;
  TReportFields fields_;
};

}  // namespace pentra
