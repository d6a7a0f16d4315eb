#pragma once
// The application object: one per process, built as a chain of classes, each adding one
// concern. TApp chooses the run mode, sets up logging for it and hooks exceptions.
#include <memory>
#include <string>
#include <vector>

#include "app/Error.h"
#include "app/Log.h"

namespace pentra {

// The operating system's name, release, version and machine.
std::string OperatingSystemText();

class TApp {
public:
  virtual ~TApp();
  TApp(const TApp&) = delete;
  TApp& operator=(const TApp&) = delete;

  // The process's arguments (the program first); the program entry sets them.
  static void SetCommandLine(std::vector<std::string> arguments);
  static const std::vector<std::string>& CommandLine();

  // The global instance; "TApp not create." when there is none.
  static TApp& GetInstance();
  static bool HasInstance();

  const std::string& ProcessName() const { return processName_; }
  bool IsWindowed() const { return windowed_; }

  // True when the process got at least one parameter.
  virtual bool IsCommandLineMode() const;
  virtual void BeforeRun() {}
  // Logs the start, then runs the command line or the windowed program; returns the exit code.
  virtual int Run();
  // The command-line run and the windowed run of the concrete program; each returns the
  // exit code.
  virtual int RunCommandLine() = 0;
  virtual int RunGui() = 0;
  // Starts the automatic update check of a windowed run; nothing by default.
  virtual void StartUpdateCheck() {}
  // The operating system, the system language and the decimal separator.
  virtual std::string GetSystemInfo() const;

  // The exception hook: logs the message at error level on "Global", shows the report
  // window in a windowed run, then clears the error memory log.
  void HandleException(const std::string& message);

  // "Cannot create \"...\"" when the folder cannot be created.
  std::string ExceptionLogFolder() const;

protected:
  TApp();

  // Casts the global instance; "<name> not create." when there is none of that class.
  template <typename T>
  static T& InstanceAs(const char* className) {
    if (auto* instance = dynamic_cast<T*>(instance_)) return *instance;
    throw Error(std::string(className) + " not create.");
  }
  static std::unique_ptr<TApp>& OwnedInstance();

private:
  int RunWindowed();

  static TApp* instance_;
  std::unique_ptr<TFileLogAppender> exceptionLog_;
  std::string processName_;
  bool windowed_ = false;
};

// Adds the progress-update bound set at the start of a run.
class TDataApp : public TApp {
public:
  static TDataApp& GetInstance() { return InstanceAs<TDataApp>("TDataApp"); }
  // Sets the largest progress-update interval to 1000 rows.
  void BeforeRun() override;
};

}  // namespace pentra
