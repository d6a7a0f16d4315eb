#pragma once
// Reads an XML file for the source page on a worker, so the page keeps repainting while a
// large file is parsed: the content sample of the "File" view, the parse through the
// document cache (a second load of an unchanged file finds it parsed) and the name of the
// root element. One load runs at a time; a request made meanwhile waits for it and replaces
// any request still waiting, and only the result of the latest request is kept.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/Worker.h"

namespace pentra {

struct TXmlFileLoadResult {
  uint64_t Ticket = 0;
  std::string Path;
  std::string RootName;
  std::string ContentSample;
  std::string Error;  // empty when the file was read
};

class TXmlFileLoader {
public:
  // What a load does; the default reads the sample, parses through the cache and sniffs the
  // root's name. Tests put their own in.
  using TLoad = std::function<TXmlFileLoadResult(const std::string& path)>;

  // post runs a call on the window's thread; loaded is called there once the result of the
  // latest request is ready to Take.
  TXmlFileLoader(TWorker::TPost post, std::function<void()> loaded, TLoad load = {});

  // Asks for a load of path; returns the ticket its result will carry.
  uint64_t Start(const std::string& path);
  // The result of the latest request once it is ready (once); results of older requests
  // are dropped.
  std::optional<TXmlFileLoadResult> Take();

  // The load of the program: sample, parse, root name.
  static TXmlFileLoadResult ReadFile(const std::string& path);

private:
  void Launch(uint64_t ticket, const std::string& path);
  void Loaded(uint64_t ticket, const std::string& path, TWorkResult<TXmlFileLoadResult> result);

  std::function<void()> loaded_;
  TLoad load_;
  uint64_t lastTicket_ = 0;
  std::optional<std::pair<uint64_t, std::string>> waiting_;
  std::optional<TXmlFileLoadResult> result_;
  TWorker worker_;  // last: a parse cannot be cut short, so its end is waited for first
};

}  // namespace pentra
