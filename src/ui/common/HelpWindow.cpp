/*
 * Builds a top-level help window around a text browser, and in ShowHelp decides whether a help
 * topic goes to the desktop's opener or into that window. The browser's own link handling is
 * turned off, so every clicked link passes through Follow. Follow keeps local files in the browser
 * and hands any other address to the opener. Back and Forward are enabled as the browser's history
 * allows, and Contents returns to index.html. ShowHelp reuses a help window that is a direct child
 * of the parent, else creates one that deletes itself once closed.
 */
#include "ui/common/HelpWindow.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ShellOpen.h"
#include "ui/common/HelpPages.h"
#include "ui/widgets/Named.h"

namespace pentra {

THelpWindow::THelpWindow(const QString& page, TShellOpener opener, QWidget* parent)
    : QWidget(parent, Qt::Window), opener_(std::move(opener)), browser_(Named(new QTextBrowser(this), "tbHelp")) {
  setObjectName(QStringLiteral("HelpWindow"));
  // Because the window is deleted after it closes, a later ShowHelp no longer finds it among the
  // parent's children and builds a new one.
  setAttribute(Qt::WA_DeleteOnClose);
  // Without this the browser would follow every link itself, web addresses included, and Follow
  // would never see them.
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, &THelpWindow::Follow);
  // The title follows the page's own document title each time a new page is shown.
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] { setWindowTitle(browser_->documentTitle()); });

  auto* bar = new QHBoxLayout;
  const auto button = [this, bar](const char* name, const QString& text, const QKeySequence& keys) {
    auto* tool = Named(new QToolButton(this), name);
    tool->setText(text);
    tool->setShortcut(keys);
    tool->setToolTip(text + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + QStringLiteral(")"));
    bar->addWidget(tool);
    return tool;
  };
  QToolButton* back = button("btnBack", QStringLiteral("Back"), QKeySequence::Back);
  QToolButton* forward = button("btnForward", QStringLiteral("Forward"), QKeySequence::Forward);
  QToolButton* home = button("btnContents", QStringLiteral("Contents"), QKeySequence(Qt::ALT | Qt::Key_Home));
  bar->addStretch(1);
  // The browser's history is empty at first; the availability signals connected below enable the
  // buttons once there is a page to go back or forward to.
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(back, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
  connect(home, &QToolButton::clicked, this, [this] { ShowPage(HelpPagePath(QStringLiteral("index.html"))); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(browser_, 1);
  resize(820, 640);
  ShowPage(page);
  browser_->setFocus();
}

void THelpWindow::ShowPage(const QString& page) { browser_->setSource(QUrl::fromLocalFile(page)); }

void THelpWindow::Follow(const QUrl& link) {
  // Relative links resolve against the shown page: "../index.html" clicked on
  // ".../help/logon/sqlite_logon.html" gives ".../help/index.html".
  const QUrl target = browser_->source().resolved(link);
  if (target.isLocalFile())
    browser_->setSource(target);
  else
    OpenWithShell(this, opener_, target);
}

void ShowHelp(QWidget* parent, const TShellOpener& opener, const QString& topic) {
  const QString page = HelpPagePath(topic);
  // The desktop opener is tried first. Only kShellNoAssociation falls through to the built-in
  // window; any other result goes to ShowOpenResult, which stays silent on success and warns
  // otherwise, for example for a page that is not installed.
  const int result = opener(QUrl::fromLocalFile(page));
  if (result != kShellNoAssociation) {
    ShowOpenResult(parent, result);
    return;
  }
  // Only a help window owned directly by this parent is reused, which keeps it to one per parent;
  // with no parent a new window is made every time.
  auto* window = parent ? parent->findChild<THelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  if (window)
    window->ShowPage(page);
  else
    window = new THelpWindow(page, opener, parent);
  // A reused window may be hidden or behind other windows, so it is shown, raised and activated as
  // well.
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace pentra
