/*
 * Looks up an icon in the desktop theme, falling back to an SVG drawing from the program's
 * compiled-in "icons" resource.
 */
#include "ui/common/Icons.h"

#include <QString>

static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace pentra {

QIcon ProgramIcon(const char* themeName, const char* bundled) {
  // The static initialiser registers the resource once, on the first call, before any ":/icons/"
  // path is read.
  static const bool loaded = (InitIconResources(), true);
  (void)loaded;
  // With no bundled name the fallback is a null icon, so a theme lacking the name gives a null
  // result that callers can test.
  const QIcon fallback = bundled && *bundled ? QIcon(QStringLiteral(":/icons/") + bundled + QStringLiteral(".svg")) : QIcon();
  return themeName && *themeName ? QIcon::fromTheme(QString::fromLatin1(themeName), fallback) : fallback;
}

}  // namespace pentra
