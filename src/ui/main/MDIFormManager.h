#pragma once
// The child windows of the main window: a tab bar above the window area, one tab per
// window. A tab's menu closes or renames its window; closing a window activates the tab to
// its left (the last one when the first was closed); without windows the bar hides.
#include <functional>

#include <QList>
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabBar;

namespace pentra {

class TMDIFormManager : public QWidget {
  Q_OBJECT
public:
  explicit TMDIFormManager(QWidget* parent = nullptr);
  ~TMDIFormManager() override;

  // Opens the window that make() creates as a maximized child with a tab of that title.
  // When creating it fails, a "System Error" message asks the user to report it to the
  // support address. Returns the child, or nothing.
  QMdiSubWindow* OpenChild(const std::function<QWidget*()>& make, const QString& title);
  // Closes every child; false when one refused (its window asked and the user kept it),
  // which stays open with the children after it.
  bool CloseAll();

  int Count() const { return static_cast<int>(windows_.size()); }
  QTabBar* Pager() const { return pgcChild_; }
  QMdiArea* Area() const { return area_; }
  QMdiSubWindow* Child(int index) const { return windows_.value(index); }
  int ActiveIndex() const;
  void SetSupportAddress(const QString& address) { supportAddress_ = address; }

  // The tab menu's commands for the tab at index.
  void CloseTab(int index);
  void RenameTab(int index);

  // The Window menu.
  void Arrange();
  void Cascade();
  void CloseActive();
  void MinimizeAll();
  void TileHorizontally();
  void TileVertically();
  // The open windows as checkable items (the active one checked) that activate their window.
  void AddWindowList(QMenu* menu);

private:
  void Activate(int index);
  void ChildGone(QObject* child);
  void ShowTabMenu(const QPoint& position);
  void Tile(Qt::Orientation orientation);

  QTabBar* pgcChild_;
  QMdiArea* area_;
  QList<QMdiSubWindow*> windows_;  // in tab order
  QString supportAddress_;
};

}  // namespace pentra
