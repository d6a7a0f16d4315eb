/*
 * Formats log lines and routes them through named loggers to their appenders. A TLogger keeps
 * appender pointers it does not own. Log picks the admitted appenders under the lock, marks them
 * busy and calls them after releasing it, so RemoveAppender can wait until those calls drain. TLog
 * hands out one logger per case-insensitive name.
 */
#include "app/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <list>

#include "app/Error.h"
#include "app/TextUtils.h"

namespace pentra {

std::string_view LogLevelTag(TLogLevel level) {
  switch (level) {
    case TLogLevel::Debug: return "[debug]\t";
    case TLogLevel::Info: return "[info]\t";
    case TLogLevel::Warn: return "[warn]\t";
    case TLogLevel::Error: return "[error]\t";
    case TLogLevel::Fatal: return "[fatal]\t";
  }
  return "";
}

std::string FormatLogTime() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // Only the sub-second part of the clock is kept; for example, 1234567 ms since the epoch gives
  // 567.
  const int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d:%03d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis);
  return text;
}

void TFileLogAppender::Append(const std::string& text) {
  // An empty path makes this appender drop every line silently.
  if (path_.empty()) return;
  std::lock_guard guard(lock_);
  std::FILE* file = std::fopen(path_.c_str(), "ab");
  if (!file) throw Error("Cannot open file \"" + path_ + "\"");
  const std::string line = Concat("[", FormatLogTime(), "] ", text, "\n");
  const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
  // fclose flushes the buffered line, so a failed write may only show up at close; both results
  // are checked.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) throw Error("Cannot write file \"" + path_ + "\"");
}

namespace {
constexpr std::string_view kLineBreak = "\n";
}

void TMemoryLogAppender::Append(const std::string& text) {
  std::lock_guard guard(lock_);
  lines_.push_back(FormatLogTime() + "\t" + text);
  // A maximum of 0 means the lines are never trimmed.
  if (maxLength_ == 0) return;
  // The counter absorbs 1000 appends; the 1001st append does the length check and restarts the
  // count.
  if (appendsSinceCheck_ <= 999) {
    ++appendsSinceCheck_;
    return;
  }
  appendsSinceCheck_ = 0;
  size_t length = 0;
  for (const auto& line : lines_) length += line.size() + kLineBreak.size();
  if (length <= maxLength_) return;
  std::string joined;
  joined.reserve(length);
  for (const auto& line : lines_) joined.append(line).append(kLineBreak);
  // The kept tail plus the six dots comes to exactly the maximum: with a maximum of 100 and 150
  // bytes held, the last 94 bytes remain behind "......".
  const size_t keep = maxLength_ > 6 ? maxLength_ - 6 : 0;
  std::string trimmed = "......" + joined.substr(joined.size() - keep);
  lines_.clear();
  size_t start = 0;
  while (true) {
    const size_t end = trimmed.find(kLineBreak, start);
    // The joined text ends with a line break, so the empty piece after it is not kept as a line.
    if (end == std::string::npos) {
      if (start < trimmed.size()) lines_.push_back(trimmed.substr(start));
      break;
    }
    lines_.push_back(trimmed.substr(start, end - start));
    start = end + kLineBreak.size();
  }
}

std::string TMemoryLogAppender::GetText() const {
  std::lock_guard guard(lock_);
  std::string joined;
  for (const auto& line : lines_) joined.append(line).append(kLineBreak);
  return joined;
}

void TMemoryLogAppender::Clear() {
  std::lock_guard guard(lock_);
  lines_.clear();
  appendsSinceCheck_ = 0;
}

void TLogger::AddAppender(TLogAppender* appender) {
  std::lock_guard guard(lock_);
  appenders_.push_back(appender);
  RecomputeLowestLevel();
}

void TLogger::RemoveAppender(TLogAppender* appender) {
  std::unique_lock guard(lock_);
  // Erasing first stops new Log calls from picking the appender, and every copy of a twice-added
  // appender goes too. The wait drops the lock until the appender's busy count is gone.
  std::erase(appenders_, appender);
  RecomputeLowestLevel();
  idle_.wait(guard, [&] { return busy_.find(appender) == busy_.end(); });
}

void TLogger::RecomputeLowestLevel() {
  // With no appenders the lowest level stays 1000, so IsEnabled is false for every level.
  int lowest = 1000;
  for (const auto* appender : appenders_) lowest = std::min(lowest, appender->MinLevel());
  lowestLevel_.store(lowest, std::memory_order_relaxed);
}

void TLogger::Log(TLogLevel level, std::string_view message) {
  // The appenders that take the message are marked busy while they are called outside the
  // lock (an appender may write a file), so a removal waits for them.
  std::vector<TLogAppender*> appenders;
  const int value = static_cast<int>(level);
  {
    std::lock_guard guard(lock_);
    for (TLogAppender* appender : appenders_) {
      if (value < appender->MinLevel()) continue;
      appenders.push_back(appender);
      ++busy_[appender];
    }
  }
  // The destructor returns the busy counts and wakes any waiters, even when an appender's Append
  // throws.
  struct Release {
    TLogger& logger;
    const std::vector<TLogAppender*>& appenders;
    ~Release() {
      {
        std::lock_guard guard(logger.lock_);
        for (TLogAppender* appender : appenders)
          if (--logger.busy_[appender] == 0) logger.busy_.erase(appender);
      }
      logger.idle_.notify_all();
    }
  } release{*this, appenders};
  if (appenders.empty()) return;
  std::string tagged(LogLevelTag(level));
  tagged.append(message);
  for (TLogAppender* appender : appenders) appender->Append(tagged);
}

TLogger& TLog::GetLogger(std::string_view name) {
  static std::mutex registryLock;
  static std::list<TLogger> loggers;  // stable addresses
  // Names match ignoring case, so "global" and "Global" give the same logger.
  if (name.empty()) name = "Global";
  std::lock_guard guard(registryLock);
  for (auto& logger : loggers)
    if (SameText(logger.Name(), name)) return logger;
  return loggers.emplace_back(std::string(name));
}

}  // namespace pentra
