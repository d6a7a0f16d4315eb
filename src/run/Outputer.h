#pragma once
// A text channel of a run: writes each line to the run's log file (when one is set) in the
// log line format, and to an optional echo such as the terminal.
#include <functional>
#include <string>
#include <string_view>

namespace pentra {

class TOutputer {
public:
  using TEcho = std::function<void(std::string_view line)>;

  virtual ~TOutputer() = default;

  const std::string& LogFile() const { return logFile_; }
  void SetLogFile(std::string path) { logFile_ = std::move(path); }
  // Every line also goes here (the terminal of a command-line run); nothing extra reaches
  // the log file.
  void SetEcho(TEcho echo) { echo_ = std::move(echo); }

  // Binds the outputer to what it reports on.
  virtual void Attach() = 0;
  virtual void Clear() {}
  // One line "[" + time + "] " + text in the log file, when one is set.
  virtual void Output(std::string_view text);

private:
  std::string logFile_;
  TEcho echo_;
};

}  // namespace pentra
