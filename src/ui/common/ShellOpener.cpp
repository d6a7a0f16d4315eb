/*
 * Opens targets through QDesktopServices and turns shell result codes into warning boxes parented
 * to a window.
 */
#include "ui/common/ShellOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>

#include "app/ShellOpen.h"

namespace pentra {

int DesktopOpen(const QUrl& target) {
  // A missing local file is reported as file-not-found before the desktop is asked, so that case
  // is not reported as a missing association.
  if (target.isLocalFile() && !QFileInfo::exists(target.toLocalFile())) return kShellFileNotFound;
  return QDesktopServices::openUrl(target) ? kShellOpenSucceeded : kShellNoAssociation;
}

bool ShowOpenResult(QWidget* parent, int result) {
  const std::string message = ShellOpenMessage(result);
  // An empty message means the result needs no warning; that counts as success.
  if (message.empty()) return true;
  QMessageBox::warning(parent, QStringLiteral("Pentravisor"), QString::fromStdString(message));
  return false;
}

bool OpenWithShell(QWidget* parent, const TShellOpener& opener, const QUrl& target) {
  return ShowOpenResult(parent, opener(target));
}

}  // namespace pentra
