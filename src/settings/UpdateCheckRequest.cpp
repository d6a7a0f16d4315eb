#include "settings/UpdateCheckRequest.h"

#include <curl/curl.h>

#include <memory>

#include "app/TextUtils.h"

namespace pentra {

namespace {

// A version text is a few characters; anything longer is not an answer of the endpoint.
constexpr size_t kMaxBody = 4096;

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

std::string Escape(std::string_view text) {
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  if (escaped == nullptr) return {};
  std::string result(escaped);
  curl_free(escaped);
  return result;
}

size_t CollectBody(char* data, size_t size, size_t count, void* target) {
  auto& body = *static_cast<std::string*>(target);
  const size_t bytes = size * count;
  if (body.size() + bytes > kMaxBody) return 0;  // ends the transfer as failed
  body.append(data, bytes);
  return bytes;
}

}  // namespace

std::string VersionCheckAddress(std::string_view endpoint, std::string_view fileVersion) {
  const std::string base = Trim(endpoint);
  const char separator = base.find('?') == std::string::npos ? '?' : '&';
  return base + separator + "product=" + Escape(kProductName) + "&version=" + Escape(fileVersion);
}

std::optional<std::string> RequestLatestVersion(std::string_view endpoint,
                                                std::string_view fileVersion) {
  if (Trim(endpoint).empty()) return std::nullopt;
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialised) return std::nullopt;
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return std::nullopt;
  const std::string address = VersionCheckAddress(endpoint, fileVersion);
  std::string body;
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, address.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 30L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Pentravisor");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, CollectBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
  if (curl_easy_perform(c) != CURLE_OK) return std::nullopt;
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) return std::nullopt;
  return Trim(body);
}

}  // namespace pentra
