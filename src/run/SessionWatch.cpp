/*
 * Loads an N To 1 session once, then imports each file of its data folder by pointing the
 * session's folder choice at that one file. The constructor keeps `folder_`, a pointer into the
 * session's own folder options. `Run` copies the folder settings for `TFolderWatch` before any
 * `PointAt` overwrites them, opens the ledger, and loops on `NextFile` until a stop is requested.
 * `ImportFile` reads the file's key, skips any key the ledger holds, runs a new command handler
 * over the reused session and records the outcome. So each arrival is tried once.
 */
#include "run/SessionWatch.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "app/Error.h"
#include "app/Log.h"
#include "run/ConvertSessionCmdHandler.h"
#include "run/FolderWatch.h"
#include "run/StopSignals.h"
#include "run/WatchLedger.h"
#include "session/ConvertSession.h"
#include "session/FolderChoiceOptions.h"
#include "session/SessionObjectFactory.h"
#include "session/SourceSetOptions.h"

namespace pentra {

namespace {

namespace fs = std::filesystem;

TLogger& Logger() { return TLog::CmdLine(); }

// The file name as a mask that takes that name alone.
std::string LiteralMask(const std::string& name) {
  // Each `*`, `?`, `[` and backslash gets a backslash before it, and any other character passes
  // through. For example, "a*b.csv" becomes "a\*b.csv", which matches that name alone.
  std::string mask;
  for (const char c : name) {
    if (c == '*' || c == '?' || c == '[' || c == '\\') mask += '\\';
    mask += c;
  }
  return mask;
}

}  // namespace

TSessionWatch::TSessionWatch(const TSessionObjectFactory& factory, const std::string& sessionFile, std::string logFile)
    : factory_(factory), sessionFile_(sessionFile), logFile_(std::move(logFile)),
      session_(factory.LoadSessionFromFile(sessionFile)) {
  // The cast gives null for any other set class, and any set type other than exactly "SetTypeNTo1"
  // also leaves `folder_` null. In both cases the constructor raises.
  auto* set = dynamic_cast<TNItemSourceSetOptions*>(&session_->SourceSet());
  folder_ = set && set->SetType() == "SetTypeNTo1" ? dynamic_cast<TFolderChoiceOptions*>(&set->ChoiceOptions()) : nullptr;
  if (!folder_) throw Error("Only an N To 1 session (a data folder into one table) can watch its folder: " + sessionFile);
}

TSessionWatch::~TSessionWatch() = default;

std::chrono::milliseconds TSessionWatch::SettleFromText(std::string_view seconds) {
  // Empty text keeps the 10-second default instead of failing.
  if (seconds.empty()) return kDefaultSettle;
  const std::string text(seconds);
  size_t used = 0;
  double value = -1;
  try {
    // `stod` raises `invalid_argument` or `out_of_range`, both `logic_error`; `used` then stays 0,
    // so the check below raises.
    value = std::stod(text, &used);
  } catch (const std::logic_error&) {
  }
  // The whole text must be consumed and the value must lie in range. "3s" consumes 1 of 2
  // characters, and "nan" fails both comparisons, so each raises.
  if (used != text.size() || !(value >= 0 && value <= 86400))
    throw Error("watch_settle=" + text + ": give the settle time in seconds, from 0 to 86400.");
  // Fractions are cut to whole milliseconds: "2.5" gives 2500 ms and "0.0004" gives 0.
  return std::chrono::milliseconds(static_cast<long long>(value * 1000));
}

bool TSessionWatch::Run(const TStopSignals& stop) {
  // The checks of every run, on the session's own folder settings, before they are pointed
  // at single files.
  session_->SourceSet().CheckFinishItems();
  // Copied now, because `PointAt` later overwrites the session's folder, filter and recursion for
  // each file.
  const TWatchSettings settings{folder_->DataFolder, folder_->Filter, folder_->Recursive, settle_};
  // Opening the ledger takes its lock, so a second watch of the same session in the same folder
  // raises here, before any watching.
  ledger_ = std::make_unique<TWatchLedger>(TWatchLedger::PathFor(settings.folder, sessionFile_));
  TFolderWatch watch(settings);
  Logger().Info("Watching " + settings.folder + " for " + settings.mask + (settings.recursive ? " with subfolders" : "") +
                "; ledger " + ledger_->Path() + ". Ctrl+C or SIGTERM stops after the current file.");
  // The stop request is checked only between files. `NextFile` gets the stop pipe's read end, and
  // an empty path means no file is imported on that pass.
  while (!stop.Requested()) {
    const std::string path = watch.NextFile(stop.Fd());
    if (!path.empty()) ImportFile(path);
  }
  Logger().Info("Watch stopped: " + std::to_string(imported_) + " file(s) imported, " +
                std::to_string(failedFiles_.size()) + " failed.");
  for (const std::string& file : failedFiles_) Logger().Info("Failed: " + file);
  // Skipped files count as neither imported nor failed; only a failure makes the result false.
  return failedFiles_.empty();
}

void TSessionWatch::ImportFile(const std::string& path) {
  TWatchKey key;
  try {
    // A file that vanished or cannot be read is dropped without a ledger entry.
    key = ReadWatchKey(path);
  } catch (const Error&) {
    return;  // gone before its turn came
  }
  // A recorded key is never tried again, whatever its outcome. A change in size, write time or
  // head gives a new key and so a new try.
  if (const auto outcome = ledger_->Find(key)) {
    Logger().Info("Skipped " + path + ": the watch ledger has it as " +
                  (*outcome == TWatchOutcome::Imported ? "imported" : "failed") + " already.");
    return;
  }
  bool imported = false;
  try {
    PointAt(path);
    // A new handler for each file, while the one session object is reused after `PointAt`
    // re-points it.
    TConvertSessionCmdHandler handler(factory_);
    handler.SetTerminal(terminal_);
    // Only `Succeeded` counts as imported; any other result or any exception marks the file
    // failed.
    imported = handler.Run(*session_, logFile_) == TSessionRunResult::Succeeded;
  } catch (const std::exception& error) {
    Logger().Error(error.what());
  }
  // Failures are recorded too, so a failed file is not retried until it changes. An error while
  // saving the ledger leaves this method and ends `Run`.
  ledger_->Record(key, imported ? TWatchOutcome::Imported : TWatchOutcome::Failed);
  if (imported) {
    ++imported_;
    return;
  }
  failedFiles_.push_back(path);
  Logger().Error("Import of " + path + " failed; the watch goes on and tries the file again only when it changes.");
}

void TSessionWatch::PointAt(const std::string& path) {
  const fs::path file(path);
  folder_->DataFolder = file.parent_path().string();
  folder_->Filter = LiteralMask(file.filename().string());
  folder_->Recursive = false;
  folder_->Scan();
  // Exactly one item must result. Zero means the file is gone; more than one means the mask
  // matched other names.
  if (folder_->ItemCount() != 1)
    throw Error("Cannot import " + path + " alone: its name is no mask of this file only.");
}

}  // namespace pentra
