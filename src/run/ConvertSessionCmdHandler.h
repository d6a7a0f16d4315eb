#pragma once
// Runs one session file without a window: loads it, writes the run's lines to the log
// file, and executes it.
#include <functional>
#include <string>
#include <string_view>

namespace pentra {

class TConvertSession;
class TSessionObjectFactory;
class TTerminalProgress;

enum class TSessionRunResult {
  Succeeded,  // every item succeeded
  Failed,     // an item failed or ended "Partly", or the run ended early
};

class TConvertSessionCmdHandler {
public:
  explicit TConvertSessionCmdHandler(const TSessionObjectFactory& factory) : factory_(factory) {}

  // The terminal also shows the run's lines and its progress (not owned).
  void SetTerminal(TTerminalProgress* terminal) { terminal_ = terminal; }
  void SetNotCreateEmptyExportFile(bool on) { notCreateEmptyExportFile_ = on; }
  // Where the run's lines go besides the log file, instead of the terminal.
  void SetEcho(std::function<void(std::string_view)> echo) { echo_ = std::move(echo); }

  // A session file that cannot be loaded raises its error; nothing has run then.
  TSessionRunResult Run(const std::string& sessionFile, const std::string& logFile);
  // Runs a session made without a file.
  TSessionRunResult Run(TConvertSession& session, const std::string& logFile);

private:
  const TSessionObjectFactory& factory_;
  TTerminalProgress* terminal_ = nullptr;
  bool notCreateEmptyExportFile_ = false;
  std::function<void(std::string_view)> echo_;
};

}  // namespace pentra
