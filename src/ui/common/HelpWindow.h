#pragma once
// The program's own help window: the help pages shown in a text browser, with their links
// and pictures, for a desktop where no web browser opens them. Links to the help pages stay
// in the window; other addresses go to the desktop's opener.
#include <QTextBrowser>
#include <QWidget>

#include "ui/common/ShellOpener.h"

namespace pentra {

class THelpWindow : public QWidget {
  Q_OBJECT
public:
  THelpWindow(const QString& page, TShellOpener opener, QWidget* parent = nullptr);

  QTextBrowser* Browser() const { return browser_; }
  void ShowPage(const QString& page);

private:
  void Follow(const QUrl& link);

  TShellOpener opener_;
  QTextBrowser* browser_;
};

// Opens a help topic ("index.html", "logon/sqlite_logon.html") in the web browser; when no
// program takes it, in the help window over the parent (one per parent, raised again). A
// page that is not installed shows the opener's message.
void ShowHelp(QWidget* parent, const TShellOpener& opener, const QString& topic);

}  // namespace pentra
