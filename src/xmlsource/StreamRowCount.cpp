/*
 * Counts a file's records and rows by streaming it, and keeps the last complete count in one
 * process-wide slot. The slot is guarded by a mutex and matched on file, stamp, record path and
 * record-on path. CountStream checks the slot first and stores its own result unless stopped.
 * TStreamCountTask runs CountStream on a worker and publishes through count_ and done_.
 */
#include "xmlsource/StreamRowCount.h"

#include <mutex>

#include "app/TextUtils.h"
#include "xmlsource/FileStamp.h"
#include "xmlsource/RecordPath.h"
#include "xmlsource/XmlRecordStream.h"

namespace pentra {

namespace {

struct TKeptCount {
  std::string file;
  TFileStamp stamp;
  std::string recordPath;
  std::string recordOnPath;
  TStreamCount count;
};

std::mutex& KeptLock() {
  static std::mutex lock;
  return lock;
}

// There is only one slot, so a count of another file or other paths replaces it.
TKeptCount& Kept() {
  static TKeptCount kept;
  return kept;
}

std::optional<TStreamCount> KeptFor(const TStreamCountQuery& query, const TFileStamp& stamp) {
  std::lock_guard guard(KeptLock());
  const TKeptCount& kept = Kept();
  if (kept.file == query.file && kept.stamp == stamp && kept.recordPath == query.recordPath &&
      kept.recordOnPath == query.recordOnPath)
    return kept.count;
  return std::nullopt;
}

}  // namespace

std::optional<TStreamCount> KeptStreamCount(const TStreamCountQuery& query) {
  return KeptFor(query, ReadFileStamp(query.file));
}

TStreamCount CountStream(const TStreamCountQuery& query, const std::atomic<bool>* stop) {
  const TFileStamp stamp = ReadFileStamp(query.file);
  if (std::optional<TStreamCount> kept = KeptFor(query, stamp)) return *kept;
  // The count's own document: the record-on path's names go in first, for the path to find
  // them (the stream puts in the record path's).
  TXmlDocument document;
  for (const std::string& step : TRecordOnPath::StepsOf(query.recordOnPath))
    document.StringTable().Add(FoldCase(step));
  TStreamCount count;
  TXmlRecordStream stream(query.file, ParseRecordPath(query.recordPath), document, query.sizes);
  if (stop) stream.StopWhen(*stop);
  count.decodesInParts = stream.DecodesInParts();
  // A text that cannot be decoded in parts returns with only decodesInParts set, and it is never
  // kept.
  if (!count.decodesInParts) return count;
  if (query.recordOnPath.empty()) {
    // Without a record-on path each record is one row, so both counts take the stream's record
    // count.
    count.rows.records = count.rows.rows = static_cast<int>(stream.SkipToEnd());
  } else {
    // the sub-records of every record are counted on the record built
    TStreamRecords records(stream);
    count.rows = CountRecordRows(records, TRecordOnPath(query.recordOnPath, document.StringTable()));
    stream.SkipToEnd();
  }
  count.hasRoot = stream.HasRoot();
  count.stepsFound = stream.StepsFound();
  count.otherPrefixNames = stream.OtherPrefixNames();
  count.problems = stream.Problems();
  // A stopped count may be partial, so it is returned but not kept.
  if (stop && stop->load()) return count;
  std::lock_guard guard(KeptLock());
  Kept() = {query.file, stamp, query.recordPath, query.recordOnPath, count};
  return count;
}

TStreamCountTask::TStreamCountTask(TStreamCountQuery query)
    : query_(std::move(query)), stamp_(ReadFileStamp(query_.file)) {
  // The job passes the worker's stop flag, so ending the worker stops the count. The result is
  // stored before done_ is released, so Done() being true means count_ is set.
  worker_.Start([this](const TWorker::TJob& job) { return CountStream(query_, &job.Stop()); },
                [this](TWorkResult<TStreamCount> count) {
                  count_.emplace(std::move(count));
                  done_.store(true, std::memory_order_release);
                });
}

bool TStreamCountTask::Counts(const TStreamCountQuery& query) const {
  // The stamp is read now and compared with the one taken at construction, so a file changed since
  // then no longer matches.
  return query.file == query_.file && query.recordPath == query_.recordPath &&
         query.recordOnPath == query_.recordOnPath && ReadFileStamp(query.file) == stamp_;
}

TStreamCount TStreamCountTask::Take() {
  // Waits so that the worker has set count_; Value gives the count or raises its failure.
  worker_.Wait();
  return count_->Value();
}

}  // namespace pentra
