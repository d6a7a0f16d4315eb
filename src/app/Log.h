#pragma once
// Named loggers and their appenders.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pentra {

enum class TLogLevel : int { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4 };

// "[debug]\t" ... "[fatal]\t"
std::string_view LogLevelTag(TLogLevel level);

// Local time as "yyyy-mm-dd hh:mm:ss:zzz".
std::string FormatLogTime();

class TLogAppender {
public:
  virtual ~TLogAppender() = default;
  virtual void Append(const std::string& text) = 0;

  int MinLevel() const { return minLevel_; }
  void SetMinLevel(TLogLevel level) { minLevel_ = static_cast<int>(level); }
  void SetDebugLevel() { SetMinLevel(TLogLevel::Debug); }
  void SetInfoLevel() { SetMinLevel(TLogLevel::Info); }
  void SetErrorLevel() { SetMinLevel(TLogLevel::Error); }

private:
  int minLevel_ = 0;
};

// Appends "[" + time + "] " + text + line break, opening and closing the file per line.
class TFileLogAppender : public TLogAppender {
public:
  explicit TFileLogAppender(std::string path) : path_(std::move(path)) {}
  void Append(const std::string& text) override;
  const std::string& Path() const { return path_; }

private:
  std::string path_;
  std::mutex lock_;
};

// Keeps lines "time\ttext" in memory; trims to its maximum at most once every 1001 appends.
class TMemoryLogAppender : public TLogAppender {
public:
  explicit TMemoryLogAppender(size_t maxLength = 0) : maxLength_(maxLength) {}
  void Append(const std::string& text) override;
  std::string GetText() const;
  void Clear();

private:
  mutable std::mutex lock_;
  std::vector<std::string> lines_;
  size_t maxLength_;
  int appendsSinceCheck_ = 0;
};

class TLogger {
public:
  explicit TLogger(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

  void AddAppender(TLogAppender* appender);
  // Returns once no call of the appender is in flight on any thread, so the caller may
  // destroy it. An appender never removes itself from within its own Append.
  void RemoveAppender(TLogAppender* appender);

  // True when some appender would take a message at this level; lets hot paths skip
  // building texts nobody keeps.
  bool IsEnabled(TLogLevel level) const {
    return static_cast<int>(level) >= lowestLevel_.load(std::memory_order_relaxed);
  }

  void Log(TLogLevel level, std::string_view message);
  void Debug(std::string_view message) { Log(TLogLevel::Debug, message); }
  void Info(std::string_view message) { Log(TLogLevel::Info, message); }
  void Warn(std::string_view message) { Log(TLogLevel::Warn, message); }
  void Error(std::string_view message) { Log(TLogLevel::Error, message); }
  void Fatal(std::string_view message) { Log(TLogLevel::Fatal, message); }

private:
  void RecomputeLowestLevel();

  std::string name_;
  mutable std::mutex lock_;
  std::vector<TLogAppender*> appenders_;  // not owned
  // Calls in flight per appender; removal waits until its count is 0.
  std::unordered_map<TLogAppender*, int> busy_;
  std::condition_variable idle_;
  std::atomic<int> lowestLevel_{1000};
};

// Registry of loggers by name, compared ignoring case. Loggers live until the process ends.
class TLog {
public:
  static TLogger& GetLogger(std::string_view name = "Global");
  static TLogger& Global() { return GetLogger("Global"); }
  static TLogger& CmdLine() { return GetLogger("cmdline"); }
};

}  // namespace pentra
