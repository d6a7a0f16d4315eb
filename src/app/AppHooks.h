#pragma once
// What the subsystems above the application frame plug into the application object. The
// program entry installs them before the application object is created; an empty member
// means that subsystem is not part of the program (yet), and its step does nothing.
#include <functional>
#include <string>
#include <vector>

namespace pentra {

struct TAppHooks {
  // Builds and publishes the session object factory; frees it.
  std::function<void()> createSessionObjectFactory;
  std::function<void()> freeSessionObjectFactory;
  // Builds and publishes the database object factories and the convert object factories of
  // both sides (an empty kind has none; the destination shares the source's when asked).
  std::function<void(const std::string& sourceKind, const std::string& destKind, bool sameSourceAndDest)>
      createDBFactories;
  std::function<void()> freeDBFactories;
  // Builds the batch-file creator (with the logon options of both sides) and the session
  // manager that uses it; frees both.
  std::function<void()> createSessionManager;
  std::function<void()> freeSessionManager;
  // "\r\nSource DB Version: ..." / "\r\nDest DB Version: ..." for each side whose
  // connection is open.
  std::function<std::string()> dbVersionInfo;
  // Runs the command-line processor over the parameters; returns the exit code.
  std::function<int(const std::vector<std::string>& parameters)> runCommandLine;
  // Opens the main window and runs until it closes; returns the exit code.
  std::function<int()> runGui;
  // Starts the automatic update check of a windowed run.
  std::function<void()> startUpdateCheck;
};

TAppHooks& AppHooks();

}  // namespace pentra
