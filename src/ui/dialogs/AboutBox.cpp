#include "ui/dialogs/AboutBox.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "program/AboutInfo.h"
#include "ui/common/Icons.h"

namespace pentra {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("About Pentravisor"));

  auto* icon = new QLabel(this);
  icon->setPixmap(ProgramIcon(nullptr, "pentravisor").pixmap(48, 48));
  auto* product = new QLabel(QStringLiteral("Pentravisor"), this);
  product->setObjectName(QStringLiteral("lblProductName"));
  QFont productFont = product->font();
  // The product name is drawn at 1.6 times the label's font size, e.g. 9 pt becomes 14.4 pt, and
  // bold.
  productFont.setPointSizeF(productFont.pointSizeF() * 1.6);
  productFont.setBold(true);
  product->setFont(productFont);
  // The version macro is joined to the text by literal concatenation, so it must expand to a
  // string literal.
  auto* version = new QLabel(QStringLiteral("Version " PENTRA_VERSION " (x86_64)"), this);
  version->setObjectName(QStringLiteral("lblVersion"));
  auto* purpose = new QLabel(QStringLiteral("Imports XML files into SQLite databases."), this);
  auto* heading = new QVBoxLayout;
  heading->addWidget(product);
  heading->addWidget(version);
  heading->addWidget(purpose);
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addLayout(heading, 1);

  std::vector<TLibraryInfo> libraries = CoreLibraries();
  // Qt becomes row 0, with qVersion() giving the Qt version loaded at run time.
  libraries.insert(libraries.begin(), {"Qt", qVersion(), "GNU LGPL 3"});
  // The row count comes from the list size, so every library gets exactly one row.
  auto* grid = new QTableWidget(static_cast<int>(libraries.size()), 3, this);
  grid->setObjectName(QStringLiteral("grdLibraries"));
  grid->setHorizontalHeaderLabels({QStringLiteral("Library"), QStringLiteral("Version"), QStringLiteral("Licence")});
  grid->verticalHeader()->hide();
  // With no editing, no selection and no focus, the table is display only and is skipped by Tab.
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->setFocusPolicy(Qt::NoFocus);
  for (int row = 0; row < grid->rowCount(); ++row) {
    const TLibraryInfo& library = libraries[static_cast<size_t>(row)];
    grid->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(library.Name)));
    grid->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(library.Version)));
    grid->setItem(row, 2, new QTableWidgetItem(QString::fromStdString(library.Licence)));
  }
  grid->resizeColumnsToContents();
  grid->horizontalHeader()->setStretchLastSection(true);
  // Height is the header, plus the top and bottom frames, plus each row. For example, a 24 px
  // header, a 1 px frame and three 30 px rows give 24 + 2 + 90 = 116, so every row shows with no
  // scrollbar.
  int height = grid->horizontalHeader()->height() + 2 * grid->frameWidth();
  for (int row = 0; row < grid->rowCount(); ++row) height += grid->rowHeight(row);
  grid->setFixedHeight(height);

  auto* licence = new QLabel(QStringLiteral("Copyright \u00A9 Corvanti. All rights reserved.\n"
                                            "The libraries above are used under their own licences."),
                             this);
  licence->setObjectName(QStringLiteral("lblLicence"));
  licence->setWordWrap(true);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  // Only OK exists, and it accepts the dialog.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addSpacing(8);
  layout->addWidget(grid);
  layout->addWidget(licence);
  layout->addWidget(buttons);
  setMinimumWidth(460);
}

}  // namespace pentra
