#pragma once
// The folder watch of an N To 1 session: each complete file of the data folder is imported
// alone, as a run of the session over that one file (moved afterwards as the session says),
// and recorded in the watch ledger beside the data, imported or failed, so that no arrival
// of a file is imported twice, also after a restart. A failing file is logged with its
// name and the watch goes on. A stop request ends the watch between two files: the file
// being imported finishes first.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pentra {

class TConvertSession;
class TFolderChoiceOptions;
class TSessionObjectFactory;
class TStopSignals;
class TTerminalProgress;
class TWatchLedger;

class TSessionWatch {
public:
  static constexpr std::chrono::milliseconds kDefaultSettle{10000};

  // Loads the session; raises when it cannot be loaded or is no N To 1 folder session.
  TSessionWatch(const TSessionObjectFactory& factory, const std::string& sessionFile, std::string logFile);
  ~TSessionWatch();

  // The terminal also shows each run's lines and progress (not owned).
  void SetTerminal(TTerminalProgress* terminal) { terminal_ = terminal; }
  // How long a file not closed after writing must keep its size and write time.
  void SetSettle(std::chrono::milliseconds settle) { settle_ = settle; }
  // The settle time of the "watch_settle" parameter, in seconds (fractions allowed); 10
  // seconds when empty. Raises for a text that is no number of seconds from 0 up.
  static std::chrono::milliseconds SettleFromText(std::string_view seconds);

  // Watches until a stop is requested; raises when the move-to folder cannot serve or the
  // folder cannot be watched. True when every file it tried was imported.
  bool Run(const TStopSignals& stop);

  const std::vector<std::string>& FailedFiles() const { return failedFiles_; }

private:
  void ImportFile(const std::string& path);
  // The session's items become that one file.
  void PointAt(const std::string& path);

  const TSessionObjectFactory& factory_;
  std::string sessionFile_;
  std::string logFile_;
  std::unique_ptr<TConvertSession> session_;
  TFolderChoiceOptions* folder_ = nullptr;  // the session's
  std::unique_ptr<TWatchLedger> ledger_;
  TTerminalProgress* terminal_ = nullptr;
  std::chrono::milliseconds settle_ = kDefaultSettle;
  int imported_ = 0;
  std::vector<std::string> failedFiles_;
};

}  // namespace pentra
