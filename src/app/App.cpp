/*
 * Runs the application object's life. The constructor takes the process name from the first
 * argument, installs the terminate hook and claims the global instance slot if it is free. Run
 * logs the start, calls BeforeRun, then chooses the windowed or the command-line run from the
 * argument count. A windowed run attaches an error-level file log only for as long as RunGui
 * lasts. The terminate hook passes an uncaught exception's message to HandleException, which logs
 * it and shows the report in a windowed run.
 */
#include "app/App.h"

#include <sys/utsname.h>

#include <exception>
#include <iostream>

#include "app/ExceptionStat.h"
#include "app/FileUtils.h"
#include "app/LocaleFacts.h"
#include "app/ProgressBound.h"
#include "app/TextUtils.h"

namespace pentra {

TApp* TApp::instance_ = nullptr;

namespace {

// A function-local static made on first use, so SetCommandLine may be called before any
// application object exists.
std::vector<std::string>& Arguments() {
  static std::vector<std::string> arguments;
  return arguments;
}

// An exception nobody caught still reaches the logs before the process ends.
[[noreturn]] void OnTerminate() {
  // With no current exception (std::terminate called directly) or no instance to report to,
  // nothing is logged and the process aborts at once.
  if (const auto current = std::current_exception(); current && TApp::HasInstance()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& error) {
      TApp::GetInstance().HandleException(error.what());
    } catch (...) {
      TApp::GetInstance().HandleException("Unknown exception");
    }
  }
  std::abort();
}

}  // namespace

std::string OperatingSystemText() {
  utsname name{};
  // When uname fails, the text is just "Linux".
  if (uname(&name) != 0) return "Linux";
  return std::string(name.sysname) + " " + name.release + " (" + name.version + ") " + name.machine;
}

TApp::TApp() {
  const auto& arguments = CommandLine();
  // Example: "/opt/x/Pentravisor.exe" gives "Pentravisor.exe", then "Pentravisor"; the first
  // ".exe" anywhere is cut out, so "a.exe.b" becomes "a.b".
  const std::string program = arguments.empty() ? "pentravisor" : AfterLast(arguments.front(), '/');
  const size_t exe = program.find(".exe");
  processName_ = exe == std::string::npos ? program : program.substr(0, exe) + program.substr(exe + 4);
  std::set_terminate(OnTerminate);
  // The first object built keeps the slot; a later one stays unregistered, which TConvertApp's
  // constructor checks for.
  if (!instance_) instance_ = this;
}

TApp::~TApp() {
  // Only the registered object clears the slot, so destroying an unregistered one leaves it
  // intact.
  if (instance_ == this) instance_ = nullptr;
}

void TApp::SetCommandLine(std::vector<std::string> arguments) { Arguments() = std::move(arguments); }

const std::vector<std::string>& TApp::CommandLine() { return Arguments(); }

TApp& TApp::GetInstance() { return InstanceAs<TApp>("TApp"); }

bool TApp::HasInstance() { return instance_ != nullptr; }

std::unique_ptr<TApp>& TApp::OwnedInstance() {
  static std::unique_ptr<TApp> owned;
  return owned;
}

// The program name is the first element, so a single parameter makes the size 2.
bool TApp::IsCommandLineMode() const { return CommandLine().size() > 1; }

int TApp::Run() {
  TLog::Global().Debug("Start " + processName_);
  BeforeRun();
  if (!IsCommandLineMode()) return RunWindowed();
  try {
    return RunCommandLine();
  } catch (const std::exception& error) {
    // The run could not finish: the message goes to the debug log and to the user's terminal.
    TLog::Global().Debug(error.what());
    std::cerr << error.what() << "\n";
    // Exit code 2 marks a command-line run that ended in an exception; a windowed run is not
    // inside this try.
    return 2;
  }
}

int TApp::RunWindowed() {
  StartUpdateCheck();
  windowed_ = true;
  exceptionLog_ = std::make_unique<TFileLogAppender>(ExceptionLogFolder() + "/exception.log");
  exceptionLog_->SetErrorLevel();
  TLog::Global().AddAppender(exceptionLog_.get());
  TExceptionStat::AttachErrorLog();
  // The guard undoes the attach steps in reverse order when RunGui returns or throws, removing the
  // appender from the global log before destroying it.
  struct DetachLogs {
    TApp& app;
    ~DetachLogs() {
      TExceptionStat::DetachErrorLog();
      TLog::Global().RemoveAppender(app.exceptionLog_.get());
      app.exceptionLog_.reset();
    }
  } detach{*this};
  return RunGui();
}

std::string TApp::ExceptionLogFolder() const {
  // With the program under the product's own name this is the application data folder.
  return ApplicationDataFolder(SameText(processName_, "Pentravisor") ? "Pentravisor" : processName_);
}

std::string TApp::GetSystemInfo() const {
  const LocaleFacts& facts = GetLocaleFacts();
  return OperatingSystemText() + "\r\n" + "System Language: " + facts.languageName + "\r\n" +
         "System Decimal Separator: " + facts.decimalSeparator;
}

void TApp::HandleException(const std::string& message) {
  TLog::Global().Error(message);
  if (windowed_) TExceptionStat::ShowReport(message);
  // Runs after the report, so the error memory log starts empty for the next exception.
  if (TMemoryLogAppender* errorLog = TExceptionStat::ErrorLog()) errorLog->Clear();
}

void TDataApp::BeforeRun() { SetMaxProgressUpdateInterval(1000); }

}  // namespace pentra
