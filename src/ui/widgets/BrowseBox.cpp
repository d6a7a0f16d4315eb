/*
 * Puts a name box and a "..." button side by side inside a given widget, with no margins; the box
 * takes all the spare width.
 */
#include "ui/widgets/BrowseBox.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace pentra {

QToolButton* LayOutBrowseBox(QWidget& box, QLineEdit& edit) {
  auto* browse = new QToolButton(&box);
  auto* layout = new QHBoxLayout(&box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(&edit, 1);
  layout->addWidget(browse);
  browse->setText(QStringLiteral("..."));
  browse->setToolTip(QStringLiteral("Browse"));
  // Focusing the box widget puts the cursor straight into the name box.
  box.setFocusProxy(&edit);
  return browse;
}

}  // namespace pentra
