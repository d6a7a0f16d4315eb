/*
 * Keeps a tab bar and an MDI area in step, with one tab per child window at the same index as the
 * child in windows_. OpenChild appends a child and its tab together. Tab clicks, the Window menu
 * and the tab menu go through Activate. Each child is deleted when closed, and its destroyed
 * signal reaches ChildGone, which removes the entry and the tab at the same index. Every
 * programmatic change of the current tab is made under a QSignalBlocker, so that currentChanged
 * does not call Activate again while the two lists are being changed.
 */
#include "ui/main/MDIFormManager.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QVBoxLayout>

#include "ui/dialogs/RenameTabDlg.h"

namespace pentra {

TMDIFormManager::TMDIFormManager(QWidget* parent)
    : QWidget(parent), pgcChild_(new QTabBar(this)), area_(new QMdiArea(this)) {
  setObjectName(QStringLiteral("MDIFormManager"));
  pgcChild_->setObjectName(QStringLiteral("pgcChild"));
  pgcChild_->setExpanding(false);
  pgcChild_->setDocumentMode(true);
  // The bar emits customContextMenuRequested only with this policy; ShowTabMenu opens the
  // Close/Rename menu there.
  pgcChild_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Hidden until the first child opens; ChildGone hides it again when the last one goes.
  pgcChild_->hide();
  area_->setObjectName(QStringLiteral("mdiArea"));
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(pgcChild_);
  // Stretch 1 gives the area all the height the tab bar does not use.
  layout->addWidget(area_, 1);

  // Clicking the tab that is already current emits no currentChanged, so tabBarClicked is what
  // reactivates a child, for example one that was minimized.
  connect(pgcChild_, &QTabBar::tabBarClicked, this, &TMDIFormManager::Activate);
  connect(pgcChild_, &QTabBar::currentChanged, this, &TMDIFormManager::Activate);
  connect(pgcChild_, &QTabBar::customContextMenuRequested, this, &TMDIFormManager::ShowTabMenu);
  connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    const int index = static_cast<int>(windows_.indexOf(window));
    if (index < 0) return;
    // Without the blocker, setCurrentIndex would emit currentChanged and call Activate on the
    // window that has just been activated.
    const QSignalBlocker blocker(pgcChild_);
    pgcChild_->setCurrentIndex(index);
  });
}

TMDIFormManager::~TMDIFormManager() {
  // The windows go with the area after the tab bar is gone: they no longer report.
  for (QMdiSubWindow* child : windows_) disconnect(child, nullptr, this, nullptr);
}

QMdiSubWindow* TMDIFormManager::OpenChild(const std::function<QWidget*()>& make, const QString& title) {
  QWidget* window = nullptr;
  try {
    // Only exceptions derived from std::exception are reported here and turned into a null return.
    window = make();
  } catch (const std::exception& error) {
    const QString reportTo = supportAddress_.isEmpty() ? QStringLiteral("the maker of Pentravisor") : supportAddress_;
    QMessageBox::critical(this, QStringLiteral("System Error"),
                          QStringLiteral("The window could not be created:\n%1\n\nPlease report this failure to %2.")
                              .arg(QString::fromStdString(error.what()), reportTo));
    return nullptr;
  }
  window->setWindowTitle(title);
  QMdiSubWindow* child = area_->addSubWindow(window);
  // The child is deleted once it closes, and its destroyed signal then removes it and its tab in
  // ChildGone.
  child->setAttribute(Qt::WA_DeleteOnClose);
  windows_.append(child);
  connect(child, &QObject::destroyed, this, &TMDIFormManager::ChildGone);
  {
    // The new child is shown and activated explicitly below, so the tab change must not call
    // Activate first.
    const QSignalBlocker blocker(pgcChild_);
    pgcChild_->addTab(title);
    pgcChild_->setCurrentIndex(pgcChild_->count() - 1);
  }
  pgcChild_->show();
  child->showMaximized();
  area_->setActiveSubWindow(child);
  return child;
}

bool TMDIFormManager::CloseAll() {
  // Iterates a copy because ChildGone removes entries from windows_ as children are destroyed.
  for (QMdiSubWindow* child : QList<QMdiSubWindow*>(windows_))
    if (!child->close()) return false;
  return true;
}

// Gives -1 when the area has no active child.
int TMDIFormManager::ActiveIndex() const { return static_cast<int>(windows_.indexOf(area_->activeSubWindow())); }

void TMDIFormManager::Activate(int index) {
  QMdiSubWindow* child = windows_.value(index);
  if (!child || !area_->subWindowList().contains(child)) return;  // closed, not yet gone
  if (child->isMinimized()) child->showNormal();
  area_->setActiveSubWindow(child);
  child->raise();
}

void TMDIFormManager::ChildGone(QObject* child) {
  const int index = static_cast<int>(windows_.indexOf(static_cast<QMdiSubWindow*>(child)));
  if (index < 0) return;
  windows_.removeAt(index);
  {
    const QSignalBlocker blocker(pgcChild_);
    pgcChild_->removeTab(index);
  }
  if (windows_.isEmpty()) {
    pgcChild_->hide();
    return;
  }
  // With three windows, closing index 2 selects 1; closing index 0 leaves Count() 2 and selects 1,
  // the new last tab.
  const int next = index > 0 ? index - 1 : Count() - 1;
  {
    const QSignalBlocker blocker(pgcChild_);
    pgcChild_->setCurrentIndex(next);
  }
  Activate(next);
}

void TMDIFormManager::CloseTab(int index) {
  if (QMdiSubWindow* child = windows_.value(index)) child->close();
}

void TMDIFormManager::RenameTab(int index) {
  QMdiSubWindow* child = windows_.value(index);
  if (!child) return;
  TRenameTabDlg dialog(pgcChild_->tabText(index), this);
  if (dialog.exec() != QDialog::Accepted || dialog.NewName().isEmpty()) return;
  // Both the tab and the inner widget get the name, so the two titles stay equal; an empty name
  // changes neither.
  pgcChild_->setTabText(index, dialog.NewName());
  child->widget()->setWindowTitle(dialog.NewName());
}

void TMDIFormManager::ShowTabMenu(const QPoint& position) {
  const int index = pgcChild_->tabAt(position);
  if (index < 0) return;
  // The clicked tab becomes active first, so the menu acts on the window the user sees.
  Activate(index);
  QMenu menu(this);
  menu.addAction(QStringLiteral("Close"), this, [this, index] { CloseTab(index); });
  menu.addAction(QStringLiteral("Rename"), this, [this, index] { RenameTab(index); });
  menu.exec(pgcChild_->mapToGlobal(position));
}

void TMDIFormManager::Arrange() {
  // Minimized windows in a row along the bottom of the area.
  int x = 0;
  const int bottom = area_->viewport()->height();
  for (QMdiSubWindow* child : windows_) {
    if (!child->isMinimized()) continue;
    // Two minimized windows 160 wide go to x 0 and 160, each with its bottom edge on the
    // viewport's bottom.
    child->move(x, bottom - child->height());
    x += child->width();
  }
}

void TMDIFormManager::Cascade() { area_->cascadeSubWindows(); }

void TMDIFormManager::CloseActive() { area_->closeActiveSubWindow(); }

void TMDIFormManager::MinimizeAll() {
  for (QMdiSubWindow* child : windows_) child->showMinimized();
}

void TMDIFormManager::TileHorizontally() { Tile(Qt::Horizontal); }

void TMDIFormManager::TileVertically() { Tile(Qt::Vertical); }

void TMDIFormManager::Tile(Qt::Orientation orientation) {
  // Horizontally: full-width bands one above the other; vertically: full-height columns.
  if (windows_.isEmpty()) return;
  const QRect area = area_->viewport()->rect();
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    QMdiSubWindow* child = windows_[i];
    child->showNormal();
    if (orientation == Qt::Horizontal) {
      // Integer division leaves no gaps: height 100 and three windows give tops 0, 33 and 66 and
      // heights 33, 33 and 34, so each band ends where the next begins.
      const int top = area.height() * i / count;
      child->setGeometry(0, top, area.width(), area.height() * (i + 1) / count - top);
    } else {
      const int left = area.width() * i / count;
      child->setGeometry(left, 0, area.width() * (i + 1) / count - left, area.height());
    }
  }
}

void TMDIFormManager::AddWindowList(QMenu* menu) {
  for (int i = 0; i < Count(); ++i) {
    // Numbers start at 1 and the & makes that digit the mnemonic; trimmed() drops the leading
    // space that titles such as " Query" carry.
    QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(pgcChild_->tabText(i).trimmed()));
    item->setCheckable(true);
    item->setChecked(i == ActiveIndex());
    // The index is captured when the menu is built; the Window menu is rebuilt each time it is
    // shown.
    connect(item, &QAction::triggered, this, [this, i] { Activate(i); });
  }
}

}  // namespace pentra
