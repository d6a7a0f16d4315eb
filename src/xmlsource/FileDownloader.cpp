#include "xmlsource/FileDownloader.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/Error.h"
#include "app/Log.h"
#include "app/TextUtils.h"

namespace pentra {

namespace {

// The leading tab is part of the header value the program has always sent.
constexpr const char* kUserAgent =
    "\tMozilla/5.0 (Windows NT 10.0; Win64; x64; rv:60.0) Gecko/20100101 Firefox/60.0";
constexpr int64_t kUnknownSizeMaximum = 100;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A new file "<target>.<n>.part" that did not exist before (open with O_EXCL: an existing
// file or link there is never written), created as any new file is; empty with errno set
// when none can be made. name receives its path.
FilePtr CreatePartFile(const std::string& target, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".part";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return nullptr;
    FilePtr file(::fdopen(fd, "wb"));
    if (!file) {
      const int error = errno;
      ::close(fd);
      ::unlink(name.c_str());
      errno = error;
    }
    return file;
  }
  return nullptr;
}

}  // namespace

// What one call of Download learns while the response comes in.
struct TFileDownloader::Transfer {
  TFileDownloader* owner = nullptr;
  FilePtr body;
  std::string statusLine;  // of the latest response, e.g. "HTTP/1.1 404 Not Found"
  int64_t contentLength = -1;
  bool chunked = false;
  bool begun = false;
  bool sizeKnown = false;
  int64_t received = 0;
  char errorText[CURL_ERROR_SIZE] = {};
};

TFileDownloader::TFileDownloader(TProgressMonitor& monitor, TWebLimits limits)
    : monitor_(monitor), limits_(limits), client_(NewCurlHandle()) {
  if (!client_) throw Error("TFileDownloader: the HTTP client could not be created");
}

TFileDownloader::~TFileDownloader() = default;

bool TFileDownloader::Download(const std::string& url, const std::string& fileName) {
  TLog::Global().Debug("TFileDownloader.Download: " + url + " -> " + fileName);
  stopped_ = false;
  pseudoProgress_ = 0;
  contentLength_ = 0;
  monitor_.Reset();

  // The body goes to a new file beside the target and replaces it only when complete, so a
  // failed or stopped download never leaves a truncated file under the target's name, and
  // no other file is written meanwhile.
  std::string partName;
  Transfer transfer;
  transfer.owner = this;
  transfer.body = CreatePartFile(fileName, partName);
  if (!transfer.body)
    Fail("Cannot create a file beside \"" + fileName + "\": " + std::strerror(errno));

  Configure(url, transfer);
  const CURLcode result = curl_easy_perform(client_.get());
  const bool written = std::fflush(transfer.body.get()) == 0;
  transfer.body.reset();

  std::error_code ignored;
  if (stopped_) {
    std::filesystem::remove(partName, ignored);
    EndWork(transfer);
    return false;
  }
  if (result != CURLE_OK || !written) {
    std::filesystem::remove(partName, ignored);
    if (result == CURLE_HTTP_RETURNED_ERROR && !transfer.statusLine.empty())
      Fail(transfer.statusLine);
    if (result != CURLE_OK)
      Fail(transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result));
    Fail("Cannot write file \"" + partName + "\": " + std::strerror(errno));
  }
  std::error_code renameError;
  std::filesystem::rename(partName, fileName, renameError);
  if (renameError) {
    std::filesystem::remove(partName, ignored);
    Fail("Cannot create file \"" + fileName + "\": " + renameError.message());
  }
  if (!transfer.begun) BeginWork(transfer);  // an empty body still completes
  EndWork(transfer);
  return true;
}

void TFileDownloader::Configure(const std::string& url, Transfer& transfer) {
  CURL* curl = client_.get();
  ConfigureWebRequest(curl, url, kUserAgent, limits_);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, transfer.errorText);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &TFileDownloader::OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &TFileDownloader::OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &TFileDownloader::OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

size_t TFileDownloader::OnHeader(char* data, size_t size, size_t count, void* state) {
  auto& transfer = *static_cast<Transfer*>(state);
  const std::string line = Trim(std::string_view(data, size * count));
  if (line.rfind("HTTP/", 0) == 0) {  // a new response starts (redirects give several)
    transfer.statusLine = line;
    transfer.contentLength = -1;
    transfer.chunked = false;
  } else if (StartsWithText(line, "content-length:")) {
    transfer.contentLength = std::strtoll(line.c_str() + 15, nullptr, 10);
  } else if (StartsWithText(line, "transfer-encoding:")) {
    transfer.chunked = ToLowerAscii(line).find("chunked") != std::string::npos;
  }
  return size * count;
}

size_t TFileDownloader::OnBody(char* data, size_t size, size_t count, void* state) {
  auto& transfer = *static_cast<Transfer*>(state);
  TFileDownloader& self = *transfer.owner;
  if (self.stopped_) return 0;  // ends the transfer
  if (!transfer.begun) self.BeginWork(transfer);
  const size_t bytes = size * count;
  if (std::fwrite(data, 1, bytes, transfer.body.get()) != bytes) return 0;
  self.Work(transfer, bytes);
  return bytes;
}

int TFileDownloader::OnProgress(void* state, int64_t, int64_t, int64_t, int64_t) {
  return static_cast<Transfer*>(state)->owner->stopped_ ? 1 : 0;
}

void TFileDownloader::BeginWork(Transfer& transfer) {
  transfer.begun = true;
  contentLength_ = transfer.contentLength;
  transfer.sizeKnown = !transfer.chunked && contentLength_ > 0;
  monitor_.SetTotal(transfer.sizeKnown ? contentLength_ : kUnknownSizeMaximum);
}

void TFileDownloader::Work(Transfer& transfer, size_t bytes) {
  transfer.received += static_cast<int64_t>(bytes);
  if (transfer.sizeKnown) {
    monitor_.Progress(transfer.received);
    return;
  }
  pseudoProgress_ += 5;
  if (pseudoProgress_ > 90) pseudoProgress_ = 80;
  monitor_.Progress(pseudoProgress_);
}

void TFileDownloader::EndWork(Transfer& transfer) {
  const int64_t position = stopped_ ? 0 : transfer.sizeKnown ? contentLength_ : kUnknownSizeMaximum;
  monitor_.Progress(position);
  monitor_.ShowStatus(stopped_ ? "Download Stopped." : "Download Complete.");
  monitor_.Finish(position);
}

void TFileDownloader::Fail(const std::string& message) {
  monitor_.Progress(0);
  monitor_.ShowStatus("Download Failed.");
  monitor_.Finish(0);
  TLog::Global().Debug("TFileDownloader.Download: " + message);
  throw Error(message);
}

}  // namespace pentra
