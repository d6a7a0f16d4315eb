/*
 * Looks for a help page next to the program and then in its share folder, and returns the first
 * one that exists as a canonical path.
 */
#include "ui/common/HelpPages.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace pentra {

QString HelpPagePath(const QString& topic) {
  const QString programFolder = QCoreApplication::applicationDirPath();
  for (const QString& folder : {programFolder + "/help", programFolder + "/../share/pentravisor/help"}) {
    const QString path = folder + "/" + topic;
    if (QFileInfo::exists(path)) return QFileInfo(path).canonicalFilePath();
  }
  // The fallback path is returned without checking that it exists.
  return QStringLiteral(PENTRA_HELP_DIR) + "/" + topic;
}

}  // namespace pentra
