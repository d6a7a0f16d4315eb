/*
 * Builds the import wizard's screenshots by running the wizard on the bundled example, writing
 * each window through capture. The example XML and its session file are copied into folder first,
 * with their paths rewritten to point there. The wizard is opened on that session and its summary
 * page is captured; Next is clicked and, once the run ends, the run page is captured. A second
 * session on a much larger copy is stopped a quarter of the way in, so the run page shows a run
 * still going. The source pages and the start dialog are captured last.
 */
#include "ui/screenshots/WizardScreenshots.h"

#include <fstream>

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>

#include "app/FileUtils.h"
#include "app/RegistryStore.h"
#include "app/TextUtils.h"
#include "session/SessionObjectFactory.h"
#include "ui/dialogs/SelectSourceFileTypeDlg.h"
#include "ui/dialogs/StartTaskDlg.h"
#include "ui/screenshots/SourcePageScreenshots.h"
#include "ui/wizard/ConvertDlg.h"
#include "ui/wizard/ConvertWizard.h"
#include "ui/wizard/WizardPages.h"
#include "wizard/WizardFlow.h"

namespace pentra {

namespace {

// Pumps the event loop in slices of up to 20 ms until done() is true or the time is up. A timeout
// passes silently, so the capture that follows may show an unfinished state.
void WaitFor(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The example session with its files in folder: the source named by its full path and a
// log file beside it.
std::string WriteSession(const std::string& examples, const std::string& folder, const std::string& name,
                         const std::string& xmlFile) {
  // The path in each "LogFile=" goes in straight after the equals sign. Example: folder "/tmp/s"
  // and name "orders" give the log "/tmp/s/orders.log" and the file "/tmp/s/orders.xif".
  std::string text = LoadText(examples + "/orders.xif");
  text = ReplaceAll(text, "SourceFile=orders.xml", "SourceFile=" + xmlFile);
  text = ReplaceAll(text, "LogFile=", "LogFile=" + folder + "/" + name + ".log");
  const std::string file = folder + "/" + name + ".xif";
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

// The example's orders many times over, so that a run takes a while.
std::string WriteLargeOrders(const std::string& examples, const std::string& folder) {
  const std::string text = LoadText(examples + "/orders.xml");
  // Everything from the first order up to the closing root tag is the block that gets repeated.
  const size_t first = text.find("<order ");
  const size_t end = text.rfind("</orders>");
  const std::string orders = text.substr(first, end - first);
  const std::string file = folder + "/orders-large.xml";
  std::ofstream out(file, std::ios::binary);
  // The text before the first order, the header and the opening root element, is written only
  // once.
  out << text.substr(0, first);
  // Each copy gets its own order numbers: 1001 becomes 2001, 3001 and so on.
  for (int i = 0; i < 3000; ++i) out << ReplaceAll(orders, "<order id=\"1", "<order id=\"" + std::to_string(i + 1));
  out << "</orders>\n";
  return file;
}

// The type comes from the "XmlToTable" key, with its source store type read from the session file.
// The wizard is parented to parent, while the caller owns the returned pointer.
std::unique_ptr<TConvertWizard> OpenWizard(const TConvertSessionObjectFactory& sessions, const std::string& file,
                                           QWidget& parent) {
  TConvertTypeOptions type = TConvertTypeOptions::CreateFromTypeKey("XmlToTable");
  type.LoadSourceStoreType(file);
  auto wizard = NewConvertWizard(sessions, type, {}, &parent);
  wizard->OpenSession(QString::fromStdString(file));
  return wizard;
}

}  // namespace

void CaptureWizardWindows(QWidget& mainWindow, TDBObjectFactory& database, const std::string& folder,
                          const std::string& examples, const std::function<void(QWidget&, const char*)>& capture) {
  // The wizard classes are registered before any wizard is built. The sessions write into the main
  // window's database.
  RegisterWizardClasses();
  TQuandorSessionObjectFactory sessions(CreateRegistryStore());
  sessions.SetDestDBFactory(&database);
  {
    TSelectSourceFileTypeDlg select(&mainWindow);
    capture(select, "select-convert-type");
  }
  {
    const std::string xml = folder + "/orders.xml";
    std::ofstream(xml, std::ios::binary) << LoadText(examples + "/orders.xml");
    // The session names the copy of the XML in folder by its full path.
    auto wizard = OpenWizard(sessions, WriteSession(examples, folder, "orders", xml), mainWindow);
    capture(*wizard->Page(wizard->Flow().Current()), "wizard-summary");
    // Next on the summary page starts the run. The wait below gives it up to 30 s to end.
    wizard->Page(wizard->Flow().Current())->findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
    WaitFor([&wizard] { return !wizard->Flow().Running(); }, 30000);
    capture(*wizard->RunPage(), "wizard-run-finished");
    wizard->RunPage()->close();
  }
  {
    auto wizard = OpenWizard(sessions, WriteSession(examples, folder, "orders-large", WriteLargeOrders(examples, folder)), mainWindow);
    wizard->Page(wizard->Flow().Current())->findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
    TConvertDlg* run = wizard->RunPage();
    auto* bar = run->findChild<QProgressBar*>(QStringLiteral("pbConvert"));
    // Waits until the bar has passed a quarter, for example a value above 300 with a maximum of
    // 1200. A maximum of 0 means the run has not yet set its range, so that state is not counted.
    WaitFor([bar] { return bar->maximum() > 0 && bar->value() * 4 > bar->maximum(); }, 60000);
    capture(*run, "wizard-run-running");
    // The page is closed only after the stopped run has ended.
    run->StopButton()->click();
    WaitFor([&wizard] { return !wizard->Flow().Running(); }, 30000);
    run->close();
  }
  CaptureSourcePages(sessions, mainWindow, folder, examples, capture);
  {
    TStartTaskDlg start(sessions.RegistryStore(), &mainWindow);
    capture(start, "start-dialog");
  }
}

}  // namespace pentra
