#pragma once
// The base of the command-line run: the name=value parameters and the run's log file.
// A derived processor decides what a run does by overriding Process.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Log.h"
#include "db/NameValueList.h"
#include "session/SessionInputs.h"

namespace pentra {

class TCmdLineProcessor {
public:
  // The program's arguments without the program itself, each "name=value".
  explicit TCmdLineProcessor(std::vector<std::string> arguments);
  virtual ~TCmdLineProcessor();
  TCmdLineProcessor(const TCmdLineProcessor&) = delete;
  TCmdLineProcessor& operator=(const TCmdLineProcessor&) = delete;

  // CheckParams, ReadParams, then Process. An error escaping Process is logged at error
  // level on "cmdline" and gives false; so do failing checks. Never raises.
  bool Execute();

  // Names compare ignoring case, the first of a name wins, values are trimmed (but for a
  // path whose file exists as given, blanks and all).
  const TNameValueList& Params() const { return params_; }
  // The trimmed value of a parameter; empty when it was not given.
  std::string Param(std::string_view name) const { return params_.Value(name); }
  // Whether the parameter says yes: "yes", "y", "true", "1" or "on", in any case.
  bool ParamIsYes(std::string_view name) const;
  const std::string& LogFilePath() const { return logFilePath_; }

  // One argument as it enters the parameter list: the name before the first "=", the
  // value after it, both trimmed; a value that names an existing file as given is kept whole.
  static TNameValue ParseArgument(std::string_view argument);

protected:
  virtual bool CheckParams() { return true; }
  // False when there are no parameters; otherwise collects them and attaches the log file
  // ("logfile", info level and above of "cmdline") before returning true. A log file that
  // is one of the run's input files, or that is neither a regular file nor a terminal, is
  // refused on the terminal before anything is written.
  virtual bool ReadParams();
  virtual bool Process() { return false; }
  // The files the run reads, which the log file must not be.
  virtual std::vector<TRunInput> InputFiles() const { return {}; }

  TLogger& Logger() const { return logger_; }

private:
  void DetachLogFile();

  std::vector<std::string> arguments_;
  TNameValueList params_;
  std::string logFilePath_;
  TLogger& logger_;
  std::unique_ptr<TFileLogAppender> logFile_;
};

}  // namespace pentra
