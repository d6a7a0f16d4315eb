/*
 * Sets up and runs the windowed program: the Qt application, the exception report window, the
 * error handler, the windows the main form opens and the update check, then returns the event
 * loop's exit code. The store, the windows and the form live on RunGui's stack, so they outlive
 * the event loop, and the report window is cleared after it returns so no later report reaches it.
 */
#include "ui/GuiRun.h"

#include "app/ExceptionStat.h"
#include "app/FileUtils.h"
#include "app/RegistryStore.h"
#include "program/Pentravisor.h"
#include "settings/ProgramConfig.h"
#include "settings/UpdateCheck.h"
#include "ui/ProgramWindows.h"
#include "ui/common/GuiApplication.h"
#include "ui/common/WindowPost.h"
#include "ui/dialogs/ExceptionReportDlg.h"
#include "ui/dialogs/UpdateNotifyForm.h"
#include "ui/main/MainForm.h"

namespace pentra {

int RunGui(int& argc, char** argv) {
  TGuiApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pentravisor"));
  TPentravisor& program = TPentravisor::GetInstance();
  const TConfigSettings& config = ProgramConfig();
  const std::unique_ptr<TRegistryStore> store = CreateRegistryStore();

  const auto report = [&program, &config](const std::string& message) {
    // message is captured by value, since show runs later on the window's thread when the caller's
    // string may be gone.
    const auto show = [&program, &config, message] {
      const std::string dataFolder = ApplicationDataFolder();
      TExceptionReportDlg::ShowReport(message, {config.ReportUrl, dataFolder, dataFolder + "/reports", program.GetSystemInfo()});
    };
    // An import reports from its worker thread: the window opens on the window's thread.
    RunOnWindowThread(show);
  };
  TExceptionStat::SetReportWindow(report);
  // Errors the application catches go to the program's exception handling rather than straight to
  // the report window.
  application.SetErrorHandler([&program](const std::string& message) { program.HandleException(message); });

  TDBObjectFactory& database = *program.Objects().destDBFactory;
  const TProgramWindows windows(database, *store);
  TMainFormContext context{database, *store, config, TConfigSettings::DefaultPath(),
                           program.ExceptionLogFolder() + "/exception.log"};
  context.seams = windows.Seams();
  TMainForm form(context);

  // The request runs on its own thread; its result reaches the window through the event
  // loop, so the window never waits for it.
  TUpdateCheck updateCheck(*store, config.VersionCheckUrl, FileVersion("/proc/self/exe"));
  // WindowPost is bound to the form and hands the inner call over to the window's thread.
  updateCheck.NotifyUpdate([&form, post = WindowPost(&form)](const TUpdateInfo& info) {
    post([&form, info] { form.ShowUpdateResult(info, QString::fromLatin1(TUpdateNotifyForm::kNotifyCaption)); });
  });

  form.show();
  const int code = QApplication::exec();
  TExceptionStat::SetReportWindow(nullptr);
  return code;
}

}  // namespace pentra
