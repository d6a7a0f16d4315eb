/*
 * Sends report fields to a web service as a multipart form through libcurl, or writes them into a
 * fresh folder on disk. PostReport builds the form with AddParts and lets CollectAnswer gather the
 * reply up to a size limit. StopRequested ends the transfer when the caller's flag is set, and the
 * HTTP status is checked last. SaveReport names its folder by local time and writes one text file
 * per field plus a copy of the screenshot.
 */
#include "report/ReportSender.h"

#include <curl/curl.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/Error.h"
#include "app/FileUtils.h"
#include "app/TextUtils.h"
#include "net/WebRequest.h"
#include "report/ExceptionReport.h"

namespace pentra {

namespace {

// An answer is a page to show; anything longer than this is not one.
constexpr size_t kMaxAnswer = 4 * 1024 * 1024;

struct MimeDeleter {
  void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

size_t CollectAnswer(char* data, size_t size, size_t count, void* target) {
  auto& body = *static_cast<std::string*>(target);
  const size_t bytes = size * count;
  // Returning fewer bytes than were delivered makes libcurl abort with a write error, so an answer
  // over 4 MiB fails the request.
  if (body.size() + bytes > kMaxAnswer) return 0;
  body.append(data, bytes);
  return bytes;
}

int StopRequested(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero return makes libcurl abort the transfer; a null flag never stops it.
  return stop && static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

void AddParts(curl_mime* form, const TReportFields& fields) {
  for (const auto& [name, value] : fields.Items()) {
    curl_mimepart* part = curl_mime_addpart(form);
    curl_mime_name(part, name.c_str());
    // Any field whose name contains "screenshot" is sent as the file its value names; every other
    // field is sent as text.
    if (name.find("screenshot") != std::string::npos) {
      if (curl_mime_filedata(part, value.c_str()) != CURLE_OK) throw Error("Cannot read the screenshot " + value);
      // A name with no known image type leaves the part without an explicit content type.
      if (const std::string type = ScreenshotContentType(value); !type.empty()) curl_mime_type(part, type.c_str());
    } else {
      curl_mime_data(part, value.data(), value.size());
      curl_mime_type(part, "text/plain; charset=UTF-8");
      curl_mime_encoder(part, "8bit");
    }
  }
}

std::string ReportFolderName() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  // The name has one-second resolution, so two saves in the same second get the same name;
  // SaveReport then appends a number.
  std::strftime(text, sizeof(text), "report-%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

std::string ScreenshotContentType(std::string_view fileName) {
  // Matching is by substring of the lowercased name, tried in order. "Shot.PNG" gives "image/png"
  // and "a.gif.png" gives "image/gif". "a.jpeg" gives empty because it does not contain "jpg".
  const std::string name = ToLowerAscii(fileName);
  if (name.find("jpg") != std::string::npos) return "image/jpeg";
  if (name.find("gif") != std::string::npos) return "image/gif";
  if (name.find("png") != std::string::npos) return "image/png";
  return "";
}

std::string PostReport(const std::string& url, const TReportFields& fields, const std::atomic<bool>* stop) {
  const TCurlHandle curl = NewCurlHandle();
  if (!curl) throw Error("The HTTP client cannot start.");
  CURL* c = curl.get();
  // The form belongs to this handle and must live until curl_easy_perform returns; the smart
  // pointers free it and the header list when the function ends, also on a throw.
  std::unique_ptr<curl_mime, MimeDeleter> form(curl_mime_init(c));
  AddParts(form.get(), fields);
  // The whole form goes at once: no waiting for a "100 Continue" first.
  std::unique_ptr<curl_slist, ListDeleter> headers(curl_slist_append(nullptr, "Expect:"));
  std::string answer;
  // libcurl writes its own message here when the transfer fails; while the buffer stays empty, the
  // error text falls back to curl_easy_strerror.
  char error[CURL_ERROR_SIZE] = "";
  ConfigureWebRequest(c, url, "Pentravisor", {.connectTimeoutSeconds = 15, .maxRedirects = 5, .totalTimeoutSeconds = 120});
  curl_easy_setopt(c, CURLOPT_MIMEPOST, form.get());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, CollectAnswer);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
  // Progress reporting must be switched on, or libcurl never calls StopRequested.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, StopRequested);
  // The callback only loads the flag, so the cast removes const without anything being written.
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(stop));
  if (const CURLcode result = curl_easy_perform(c); result != CURLE_OK)
    throw Error("Cannot send the report to " + url + ": " + (error[0] ? error : curl_easy_strerror(result)));
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // A status of 400 or above counts as a failure even though the transfer itself succeeded.
  if (status >= 400) throw Error("Cannot send the report to " + url + ": the service answered " + std::to_string(status) + ".");
  return answer;
}

std::string SaveReport(const std::string& parentFolder, const TReportFields& fields) {
  namespace fs = std::filesystem;
  const std::string base = parentFolder + "/" + ReportFolderName();
  std::string folder = base;
  // A taken name gets "-2", "-3" and so on appended until a free name is found.
  for (int n = 2; fs::exists(folder); ++n) folder = base + "-" + std::to_string(n);
  CreateFolders(folder);
  for (const auto& [name, value] : fields.Items()) {
    if (name.find("screenshot") != std::string::npos) {
      // A failed copy raises the filesystem library's own error rather than Error.
      fs::copy_file(value, folder + "/" + fs::path(value).filename().string(), fs::copy_options::overwrite_existing);
      continue;
    }
    std::ofstream file(folder + "/" + name + ".txt", std::ios::binary);
    file << value;
    if (!file) throw Error("Cannot write the report into " + folder);
  }
  return folder;
}

}  // namespace pentra
