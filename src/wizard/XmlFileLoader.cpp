#include "wizard/XmlFileLoader.h"

#include <exception>
#include <future>
#include <utility>

#include "xml/XmlDocument.h"
#include "xmlsource/FileInfoLog.h"
#include "xmlsource/LineCount.h"
#include "xmlsource/XmlDocCache.h"

namespace pentra {

TXmlFileLoader::TXmlFileLoader(std::function<void()> post, TLoad load)
    : post_(std::move(post)), load_(load ? std::move(load) : TLoad(&TXmlFileLoader::ReadFile)) {}

TXmlFileLoader::~TXmlFileLoader() {
  {
    std::lock_guard guard(lock_);
    quit_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

TXmlFileLoadResult TXmlFileLoader::ReadFile(const std::string& path) {
  TXmlFileLoadResult result;
  result.Path = path;
  // The line count and the sample read the file beside the parse, on the second core.
  auto sample = std::async(std::launch::async, [path] { return FileContentSample(path, CachedLineCount(path)); });
  try {
    const auto document = TXmlDocCache::Global().GetDocument(path);
    result.RootName = SniffRootName(path);
    if (result.RootName.empty() && document->Root()) result.RootName = std::string(document->Root().Name());
    result.ContentSample = sample.get();
  } catch (const std::exception& error) {
    if (sample.valid()) sample.wait();
    result.Error = error.what();
  }
  return result;
}

uint64_t TXmlFileLoader::Start(const std::string& path) {
  uint64_t ticket;
  {
    std::lock_guard guard(lock_);
    ticket = ++lastTicket_;
    waiting_.emplace(ticket, path);
    result_.reset();
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  }
  wake_.notify_all();
  return ticket;
}

std::optional<TXmlFileLoadResult> TXmlFileLoader::Take() {
  std::lock_guard guard(lock_);
  if (!result_ || result_->Ticket != lastTicket_) return std::nullopt;
  return std::exchange(result_, std::nullopt);
}

void TXmlFileLoader::Work() {
  std::unique_lock guard(lock_);
  for (;;) {
    wake_.wait(guard, [this] { return quit_ || waiting_; });
    if (quit_) return;
    const auto [ticket, path] = *std::exchange(waiting_, std::nullopt);
    guard.unlock();
    TXmlFileLoadResult result = load_(path);
    result.Ticket = ticket;
    guard.lock();
    if (ticket != lastTicket_) continue;  // a newer request waits
    result_ = std::move(result);
    guard.unlock();
    post_();
    guard.lock();
  }
}

}  // namespace pentra
