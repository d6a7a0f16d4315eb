#pragma once
// The XML-import flavour of the application and the concrete product class: they make and
// own the program's long-lived objects and run the command line or the window.
#include <functional>

#include "app/ConvertApp.h"
#include "program/ProgramObjects.h"

namespace pentra {

// Imports XML: no source database; its own session object factory and windowed run.
class TQuandor : public TDBConvertApp {
public:
  static TQuandor& GetInstance() { return InstanceAs<TQuandor>("TQuandor"); }

  // The window of a windowed run: opens the main window and returns when it closes.
  void SetGuiRunner(std::function<int()> runner) { guiRunner_ = std::move(runner); }
  // Without a window (the command-line program) the windowed run has nothing to show: 2.
  int RunGui() override;
  // The command-line processor over the parameters; on a terminal it also shows the log
  // lines and the progress.
  int RunCommandLine() override;

  TProgramObjects& Objects() { return objects_; }

protected:
  void CreateSessionObjectFactory() override;
  // This program reads no source database: only the destination kind gets its objects.
  void MakeDBFactories(const std::string& sourceKind, const std::string& destKind, bool sameSourceAndDest) override;
  void CreateSessionManager() override;
  std::string DBVersionInfo() const override;

private:
  TProgramObjects objects_;
  std::function<int()> guiRunner_;
};

class TPentravisor : public TQuandor {
public:
  // The global instance, created on first request.
  static TPentravisor& GetInstance();

  // Refused (TAbort) while an instance exists; GetInstance is the way to one.
  TPentravisor() = default;

protected:
  void InitDestDBType() override { SetDestDBType("Sqlite"); }
};

}  // namespace pentra
