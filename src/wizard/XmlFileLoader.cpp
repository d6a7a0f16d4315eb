/*
 * Runs file loads one at a time on a worker and hands out only the result of the newest request,
 * on the window's thread. Start gives each request a rising ticket and either launches it or parks
 * it in waiting_, where a later request replaces it. When a load ends, Loaded launches the parked
 * request if there is one and drops the finished result; otherwise it stores the result with its
 * ticket and calls loaded_. Take then returns that result once. ReadFile, the default load, reads
 * the content sample on a second worker while the document is parsed.
 */
#include "wizard/XmlFileLoader.h"

#include <exception>
#include <utility>

#include "xml/XmlDocument.h"
#include "xmlsource/FileInfoLog.h"
#include "xmlsource/LineCount.h"
#include "xmlsource/XmlDocCache.h"

namespace pentra {

// An empty load falls back to ReadFile.
TXmlFileLoader::TXmlFileLoader(TWorker::TPost post, std::function<void()> loaded, TLoad load)
    : loaded_(std::move(loaded)),
      load_(load ? std::move(load) : TLoad(&TXmlFileLoader::ReadFile)),
      worker_(std::move(post)) {}

// Every failure is caught and put into Error, so the result always carries Path.
TXmlFileLoadResult TXmlFileLoader::ReadFile(const std::string& path) {
  TXmlFileLoadResult result;
  result.Path = path;
  // The line count and the sample read the file beside the parse, on the second core.
  std::optional<TWorkResult<std::string>> sample;
  TWorker sampler;
  sampler.Start([path] { return FileContentSample(path, CachedLineCount(path)); },
                [&sample](TWorkResult<std::string> read) { sample.emplace(std::move(read)); });
  try {
    const auto document = TXmlDocCache::Global().GetDocument(path);
    // The sniffed name wins; the parsed root's name is used only when sniffing gives nothing.
    result.RootName = SniffRootName(path);
    if (result.RootName.empty() && document->Root()) result.RootName = std::string(document->Root().Name());
    // sample is read only after the sampler has been waited for.
    sampler.Wait();
    result.ContentSample = std::move(sample->Value());
  } catch (const std::exception& error) {
    result.Error = error.what();
  }
  return result;
}

uint64_t TXmlFileLoader::Start(const std::string& path) {
  // Pre-increment makes the first ticket 1, so a result's default Ticket of 0 never counts as
  // current.
  const uint64_t ticket = ++lastTicket_;
  result_.reset();
  if (worker_.Busy())
    waiting_.emplace(ticket, path);
  else
    Launch(ticket, path);
  return ticket;
}

std::optional<TXmlFileLoadResult> TXmlFileLoader::Take() {
  // Example: Start(A) gives 1 and Start(B) gives 2; A's result, still carrying 1, is refused here.
  if (!result_ || result_->Ticket != lastTicket_) return std::nullopt;
  // Leaves result_ empty, so a second Take returns nothing.
  return std::exchange(result_, std::nullopt);
}

void TXmlFileLoader::Launch(uint64_t ticket, const std::string& path) {
  // load_ is copied into the job, and the job receives path by value.
  worker_.Start([load = load_, path] { return load(path); },
                [this, ticket, path](TWorkResult<TXmlFileLoadResult> result) { Loaded(ticket, path, std::move(result)); });
}

void TXmlFileLoader::Loaded(uint64_t ticket, const std::string& path, TWorkResult<TXmlFileLoadResult> result) {
  if (waiting_) {  // a newer request waits: this result is already old
    // Example: A (1) runs while B (2) and then C (3) are asked for; C replaces B, and when A ends
    // C is launched and A's result is never stored.
    const auto [next, nextPath] = *std::exchange(waiting_, std::nullopt);
    Launch(next, nextPath);
    return;
  }
  TXmlFileLoadResult loaded;
  // A load that throws becomes an ordinary result with Path and Error, so the page is still told
  // that the load ended.
  if (result.Failed()) {
    loaded.Path = path;
    loaded.Error = result.ErrorText();
  } else {
    loaded = std::move(result.Value());
  }
  loaded.Ticket = ticket;
  result_ = std::move(loaded);
  loaded_();
}

}  // namespace pentra
