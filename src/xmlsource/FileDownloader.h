#pragma once
// Fetches a web address into a local file over HTTP(S), reporting progress to a monitor.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "app/ProgressMonitor.h"
#include "net/WebRequest.h"

namespace pentra {

class TFileDownloader {
public:
  explicit TFileDownloader(TProgressMonitor& monitor, TWebLimits limits = {});
  ~TFileDownloader();
  TFileDownloader(const TFileDownloader&) = delete;
  TFileDownloader& operator=(const TFileDownloader&) = delete;

  // Fetches url and writes its body to fileName (created or replaced once the body is
  // complete, from a new file beside it). Returns false when Stop ended the transfer: the file is then left as it was.
  // Raises pentra::Error with the client's text when the transfer fails.
  bool Download(const std::string& url, const std::string& fileName);

  // Ends the running download; safe to call from any thread.
  void Stop() { stopped_ = true; }

private:
  struct Transfer;
  static size_t OnHeader(char* data, size_t size, size_t count, void* transfer);
  static size_t OnBody(char* data, size_t size, size_t count, void* transfer);
  static int OnProgress(void* transfer, int64_t, int64_t, int64_t, int64_t);

  void Configure(const std::string& url, Transfer& transfer);
  void BeginWork(Transfer& transfer);
  void Work(Transfer& transfer, size_t bytes);
  void EndWork(Transfer& transfer);
  [[noreturn]] void Fail(const std::string& message);

  TProgressMonitor& monitor_;  // not owned
  TWebLimits limits_;
  TCurlHandle client_;
  int64_t contentLength_ = 0;
  int64_t pseudoProgress_ = 0;
  std::atomic<bool> stopped_{false};
};

}  // namespace pentra
