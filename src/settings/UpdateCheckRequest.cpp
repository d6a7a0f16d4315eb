/*
 * Builds the version-check address and fetches it with libcurl, collecting the body into a string
 * capped at kMaxBody and treating anything but a completed status-200 answer as no answer.
 */
#include "settings/UpdateCheckRequest.h"

#include <curl/curl.h>

#include "app/TextUtils.h"
#include "net/WebRequest.h"

namespace pentra {

namespace {

// A version text is a few characters; anything longer is not an answer of the endpoint.
constexpr size_t kMaxBody = 4096;

std::string Escape(std::string_view text) {
  // The escaped text is copied out so it can be released with curl_free; a failed escape gives
  // empty text.
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  if (escaped == nullptr) return {};
  std::string result(escaped);
  curl_free(escaped);
  return result;
}

size_t CollectBody(char* data, size_t size, size_t count, void* target) {
  auto& body = *static_cast<std::string*>(target);
  const size_t bytes = size * count;
  // Taking fewer bytes than offered makes curl_easy_perform fail, so an oversized body yields
  // nothing rather than a cut-off version.
  if (body.size() + bytes > kMaxBody) return 0;  // ends the transfer as failed
  body.append(data, bytes);
  return bytes;
}

}  // namespace

std::string VersionCheckAddress(std::string_view endpoint, std::string_view fileVersion) {
  const std::string base = Trim(endpoint);
  // An endpoint that already has a query gets '&' instead: "v?x=1" becomes "v?x=1&product=...".
  const char separator = base.find('?') == std::string::npos ? '?' : '&';
  return base + separator + "product=" + Escape(kProductName) + "&version=" + Escape(fileVersion);
}

std::optional<std::string> RequestLatestVersion(std::string_view endpoint,
                                                std::string_view fileVersion) {
  if (Trim(endpoint).empty()) return std::nullopt;
  const TCurlHandle curl = NewCurlHandle();
  if (!curl) return std::nullopt;
  const std::string address = VersionCheckAddress(endpoint, fileVersion);
  std::string body;
  CURL* c = curl.get();
  // A version check is a few bytes: it never waits long.
  ConfigureWebRequest(c, address, "Pentravisor", {.connectTimeoutSeconds = 15, .maxRedirects = 5, .totalTimeoutSeconds = 30});
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, CollectBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
  if (curl_easy_perform(c) != CURLE_OK) return std::nullopt;
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // Any other status, such as 204 or 404, gives nothing even though the transfer itself completed.
  if (status != 200) return std::nullopt;
  return Trim(body);
}

}  // namespace pentra
