#pragma once
// The records and rows of a record path in an XML file, counted over the file read as a
// stream. The count of the last file counted is kept while the file is unchanged, so a run
// that opens its source twice counts once; a count may run on a thread of its own while the
// rows are read.
#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/Worker.h"
#include "xml/XmlDocument.h"
#include "xmlsource/FileStamp.h"
#include "xmlsource/StreamSizes.h"
#include "xmlsource/XmlReaderRecords.h"

namespace pentra {

// What a pass over the whole text finds out.
struct TStreamCount {
  bool decodesInParts = true;
  bool hasRoot = false;
  size_t stepsFound = 0;  // of the container chain
  std::vector<std::string> otherPrefixNames;  // the record name under other prefixes
  TRecordRowCount rows;
  TXmlProblems problems;
};

// Which file and paths to count, and in what sizes to read.
struct TStreamCountQuery {
  std::string file;
  std::string recordPath;
  std::string recordOnPath;
  TXmlStreamSizes sizes;
};

// The count kept for the file as it is now, if there is one.
std::optional<TStreamCount> KeptStreamCount(const TStreamCountQuery& query);
// Counts the file (or takes the count kept). A count stopped by the flag is not kept.
TStreamCount CountStream(const TStreamCountQuery& query, const std::atomic<bool>* stop = nullptr);

// A count on a worker of its own.
class TStreamCountTask {
public:
  explicit TStreamCountTask(TStreamCountQuery query);
  // Stops a count that has not finished (the worker's end).
  TStreamCountTask(const TStreamCountTask&) = delete;
  TStreamCountTask& operator=(const TStreamCountTask&) = delete;

  // Whether the task counts what the query asks, in the file as it is now.
  bool Counts(const TStreamCountQuery& query) const;
  bool Done() const { return done_.load(std::memory_order_acquire); }
  // Waits for the count; raises what failed it.
  TStreamCount Take();

private:
  const TStreamCountQuery query_;
  const TFileStamp stamp_;
  std::atomic<bool> done_{false};
  std::optional<TWorkResult<TStreamCount>> count_;  // set on the worker as it ends
  TWorker worker_;  // last: it starts once the rest is in place
};

}  // namespace pentra
