/*
 * Turns the name=value arguments into the parameter list, attaches a log file appender to the
 * shared "cmdline" logger, and drives a run as CheckParams, ReadParams, then the derived Process.
 * The appender is owned here while the logger only holds its pointer, so every path that drops the
 * appender first removes it from the logger.
 */
#include "run/CmdLineProcessor.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "app/Error.h"
#include "app/FileUtils.h"
#include "app/TextUtils.h"

namespace pentra {

TCmdLineProcessor::TCmdLineProcessor(std::vector<std::string> arguments)
    : arguments_(std::move(arguments)), logger_(TLog::CmdLine()) {}

// The logger outlives this object, so the appender must leave it before the unique_ptr frees it.
TCmdLineProcessor::~TCmdLineProcessor() { DetachLogFile(); }

void TCmdLineProcessor::DetachLogFile() {
  if (logFile_) logger_.RemoveAppender(logFile_.get());
  logFile_.reset();
}

TNameValue TCmdLineProcessor::ParseArgument(std::string_view argument) {
  const size_t equals = argument.find('=');
  if (equals == std::string_view::npos) return {Trim(argument), ""};
  const std::string value(argument.substr(equals + 1));
  std::error_code ignored;
  // Example: for "file= a.csv " the value " a.csv " is kept whole only if a file by that exact
  // name exists; otherwise it becomes "a.csv".
  const bool existsAsGiven = Trim(value) != value && std::filesystem::exists(value, ignored);
  return {Trim(argument.substr(0, equals)), existsAsGiven ? value : Trim(value)};
}

bool TCmdLineProcessor::ParamIsYes(std::string_view name) const {
  const std::string value = Param(name);
  // An absent parameter gives the empty string, which matches none of these, so it reads as no.
  for (const char* yes : {"yes", "y", "true", "1", "on"}) {
    if (SameText(value, yes)) return true;
  }
  return false;
}

bool TCmdLineProcessor::ReadParams() {
  if (arguments_.empty()) return false;
  for (const std::string& argument : arguments_) {
    const TNameValue item = ParseArgument(argument);
    // A repeated name keeps its first value; later ones are dropped.
    if (!params_.Contains(item.name)) params_.Add(item.name, item.value);
  }
  logFilePath_ = Param("logfile");
  try {
    RefuseOutputOverInput("Log File", logFilePath_, InputFiles());
    if (const std::string reason = CheckLogTarget(logFilePath_); !reason.empty()) throw Error(reason);
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";  // the log file is the one place not to say it
    return false;
  }
  // Drops an appender left by an earlier ReadParams, so the logger never holds two, or one already
  // freed.
  DetachLogFile();
  logFile_ = std::make_unique<TFileLogAppender>(logFilePath_);
  logFile_->SetInfoLevel();
  logger_.AddAppender(logFile_.get());
  return true;
}

bool TCmdLineProcessor::Execute() {
  try {
    // A failing CheckParams skips ReadParams, so no log file is attached and Process never runs.
    if (!CheckParams() || !ReadParams()) return false;
    return Process();
  } catch (const std::exception& error) {
    try {
      logger_.Error(error.what());
    } catch (const std::exception& logError) {
      // The log file itself failed: the terminal is the only place left to say so.
      std::cerr << error.what() << "\n";
      if (std::string_view(logError.what()) != error.what()) std::cerr << logError.what() << "\n";
    }
    return false;
  }
}

}  // namespace pentra
