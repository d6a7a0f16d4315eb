/*
 * Drives three new source pages of the convert wizard to a filled state and hands each one to
 * capture. The first is an XML file page, the second a URL page that downloads from a one-shot
 * local HTTP server, and the third a folder page that previews three copies of the example.
 * Reading and downloading finish later than the calls that start them. So each step polls a widget
 * or view state with WaitFor, capped at 20 seconds, before it captures. Each wizard lives in its
 * own block, and its page is closed before the block ends.
 */
#include "ui/screenshots/SourcePageScreenshots.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/FileUtils.h"
#include "session/SessionObjectFactory.h"
#include "ui/widgets/FileEdit.h"
#include "ui/widgets/FolderEdit.h"
#include "ui/wizard/ConvertWizard.h"
#include "ui/wizard/WizardDlg.h"
#include "wizard/SetControllers.h"
#include "wizard/ViewConfiguration.h"
#include "wizard/XmlSourceView.h"

namespace pentra {

namespace {

// Runs the event loop in slices of 20 ms until done() is true or the time is up. It does not
// report which, so a capture after a timeout shows whatever state was reached.
void WaitFor(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

std::unique_ptr<TConvertWizard> NewWizard(const TConvertSessionObjectFactory& sessions, const char* key, const char* store,
                                          QWidget& parent) {
  TConvertTypeOptions type = TConvertTypeOptions::CreateFromTypeKey(key);
  // An empty store keeps the type's own source store type; any other text replaces it.
  if (*store) type.SourceStoreType = store;
  auto wizard = NewConvertWizard(sessions, type, {}, &parent);
  wizard->StartNew();
  return wizard;
}

const TXmlSourceView& SourceView(TConvertWizard& wizard) {
  // The reference cast throws std::bad_cast when the source view is not an XML view.
  return dynamic_cast<const TXmlSourceView&>(*wizard.Configuration().SourceSet().SourceController()->View());
}

void WaitRead(TConvertWizard& wizard) {
  WaitFor([&wizard] { return !SourceView(wizard).Loading() && !SourceView(wizard).LoadedFile().empty(); }, 20000);
}

// Serves one GET with the body on 127.0.0.1; returns the port.
int ServeOnce(const std::string& body, std::thread& server) {
  // The zeroed address has port 0, so the system picks a free loopback port, which getsockname
  // reads back.
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(listener, 1);
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  // Accepts one connection, reads up to 4096 bytes of the request without parsing them, and
  // answers with the body and a matching Content-Length. MSG_NOSIGNAL keeps a closed peer from
  // raising SIGPIPE. The caller must join server before it goes out of scope.
  server = std::thread([listener, body] {
    const int client = accept(listener, nullptr, nullptr);
    char request[4096];
    if (client >= 0 && recv(client, request, sizeof request, 0) > 0) {
      const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nContent-Length: " +
                                 std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
      send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
      close(client);
    }
    close(listener);
  });
  return ntohs(address.sin_port);
}

}  // namespace

void CaptureSourcePages(const TConvertSessionObjectFactory& sessions, QWidget& mainWindow, const std::string& folder,
                        const std::string& examples, const std::function<void(QWidget&, const char*)>& capture) {
  const std::string orders = LoadText(examples + "/orders.xml");
  {
    auto wizard = NewWizard(sessions, "XmlToTable", "File", mainWindow);
    QWidget* page = wizard->Page(0);
    auto* box = page->findChild<TFileEdit*>(QStringLiteral("edtDataFile"));
    box->Edit()->setText(QString::fromStdString(folder + "/orders.xml"));
    // editingFinished is emitted by hand, as when the user leaves the field, so the page takes up
    // the new path.
    emit box->Edit()->editingFinished();
    WaitRead(*wizard);
    capture(*page, "wizard-source");
    page->findChild<QComboBox*>(QStringLiteral("cbbShowAs"))->setCurrentIndex(1);
    capture(*page, "wizard-source-file");
    page->close();
  }
  {
    auto wizard = NewWizard(sessions, "XmlToTable", "Url", mainWindow);
    QWidget* page = wizard->Page(0);
    std::thread server;
    const int port = ServeOnce(orders, server);
    page->findChild<QLineEdit*>(QStringLiteral("edtUrl"))
        ->setText(QStringLiteral("http://127.0.0.1:%1/feeds/orders.xml?day=2024-06-16").arg(port));
    page->findChild<QPushButton*>(QStringLiteral("btnSaveFile"))->click();
    auto* message = page->findChild<QLabel*>(QStringLiteral("lblMessage"));
    // The message label turns non-empty once the download has ended, and the server thread is then
    // joined.
    WaitFor([message] { return !message->text().isEmpty(); }, 20000);
    server.join();
    capture(*page, "wizard-url");
    page->close();
  }
  {
    const std::string in = folder + "/incoming";
    CreateFolders(in);
    for (const char* name : {"orders-2024-06.xml", "orders-2024-07.xml", "orders-2024-08.xml"})
      std::ofstream(in + "/" + name, std::ios::binary) << orders;
    auto wizard = NewWizard(sessions, "XmlSetToTable", "", mainWindow);
    QWidget* page = wizard->Page(0);
    page->findChild<TFolderEdit*>(QStringLiteral("edtDataFolder"))->SetFolderName(QString::fromStdString(in));
    page->findChild<QPushButton*>(QStringLiteral("btnPreview"))->click();
    auto* count = page->findChild<QLabel*>(QStringLiteral("lblFileCount"));
    // The count label reads "Files :" until the preview has counted the files.
    WaitFor([count] { return count->text() != QStringLiteral("Files :"); }, 20000);
    capture(*page, "wizard-folder");
    page->close();
  }
}

}  // namespace pentra
