#pragma once
// "Web Browser": shows the page the report service answered with. The page is shown as
// rich text only: no script runs and nothing is loaded from anywhere; a link the user
// clicks opens in the desktop's browser.
#include <QTextBrowser>
#include <QWidget>

#include "ui/common/ShellOpener.h"

namespace pentra {

// A text browser that loads no resource (images, style sheets) a page refers to.
class TOfflineTextBrowser : public QTextBrowser {
  Q_OBJECT
public:
  using QTextBrowser::QTextBrowser;
  QVariant loadResource(int type, const QUrl& name) override;
};

class TWebBrowserForm : public QWidget {
  Q_OBJECT
public:
  TWebBrowserForm(const QString& html, TShellOpener opener, QWidget* parent = nullptr);

private:
  TShellOpener opener_;
};

}  // namespace pentra
