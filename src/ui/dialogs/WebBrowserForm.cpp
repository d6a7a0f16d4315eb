/*
 * Shows a given HTML page in a top-level window through a text browser that loads nothing the page
 * refers to. The browser does not follow links itself. An http or https link that is clicked goes
 * to the stored opener, and any other scheme is ignored.
 */
#include "ui/dialogs/WebBrowserForm.h"

#include <QVBoxLayout>

namespace pentra {

// Returns an empty value for every type and name, so images and style sheets a page names are
// never fetched or shown.
QVariant TOfflineTextBrowser::loadResource(int, const QUrl&) { return QVariant(); }

TWebBrowserForm::TWebBrowserForm(const QString& html, TShellOpener opener, QWidget* parent)
    : QWidget(parent, Qt::Window), opener_(std::move(opener)) {
  setObjectName(QStringLiteral("WebBrowserForm"));
  setWindowTitle(QStringLiteral("Web Browser"));
  auto* browser = new TOfflineTextBrowser(this);
  browser->setObjectName(QStringLiteral("wbBrowser"));
  // Without this the browser would try to navigate to the clicked link inside itself.
  browser->setOpenLinks(false);
  browser->setHtml(html);
  connect(browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
    if (link.scheme() == QLatin1String("http") || link.scheme() == QLatin1String("https")) OpenWithShell(this, opener_, link);
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser);
  resize(760, 540);
}

}  // namespace pentra
