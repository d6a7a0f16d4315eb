#pragma once
// Sends a report to the maker's report service as a multipart form, or saves it into a
// folder when the program has no report address.
#include <atomic>
#include <string>
#include <string_view>

namespace pentra {

class TReportFields;

// The content type of the screenshot part by its file name: "image/jpeg", "image/gif" or
// "image/png"; empty for any other name.
std::string ScreenshotContentType(std::string_view fileName);

// Posts the fields as multipart/form-data: each field whose name does not contain
// "screenshot" as a UTF-8 text part with transfer encoding "8bit", the screenshot field as
// the file it names. Returns the answer's body; raises Error with the client's message
// when the request fails or the service answers with an error status. Setting *stop (from
// any thread) ends the request within a moment, as a failure.
std::string PostReport(const std::string& url, const TReportFields& fields, const std::atomic<bool>* stop = nullptr);

// Writes the report into a new folder "report-yyyymmdd-hhmmss" under parentFolder: one
// "<field>.txt" per text field and a copy of the screenshot. Returns the folder.
std::string SaveReport(const std::string& parentFolder, const TReportFields& fields);

}  // namespace pentra
