#pragma once
// The left panel of the main window: the schema row (only for databases with schemas) and
// the tree of the connected database with its tables and views, with the tree's menu.
#include <memory>

#include <QWidget>

#include "db/DBObjectTree.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace pentra {

class TDBObjectFactory;
class TTableWindows;

class TDBObjectView : public QWidget {
  Q_OBJECT
public:
  explicit TDBObjectView(TDBObjectFactory& factory, QWidget* parent = nullptr);
  ~TDBObjectView() override;

  // The form's own items that follow the view's in the tree menu.
  void AddMenuActions(const QList<QAction*>& actions);
  void SetTableWindows(TTableWindows* tables) { tables_ = tables; }
  // Whether a window can show table data ("View Table Data" and double-click).
  void SetCanViewData(bool canViewData) { canViewData_ = canViewData; }

  // After logon: reads the lists of the database and enables the menu; after logoff: empty.
  void Load(const QString& database);
  void Clear();

  QTreeWidget* Tree() const { return tvDB_; }

  // The tree menu's commands.
  void Refresh();
  void CreateTable();
  void DropTable();
  void ViewTableStruct();
  void ViewTableData();

signals:
  // "View Table Data": the statement to run in a new SQL window.
  void ViewTableDataRequested(const QString& sql);

private:
  void Fill();
  void SelectionChanged();
  void UpdateActions();

  TDBObjectFactory& factory_;
  TDBObjectTree tree_;
  TTableWindows* tables_ = nullptr;
  bool canViewData_ = false;

  QLabel* lblSchema_;
  QComboBox* cbbSchema_;
  QTreeWidget* tvDB_;
  QMenu* pmTree_;
  QAction* actRefresh_;
  QAction* actCreateTable_;
  QAction* actDropTable_;
  QAction* actViewTableStruct_;
  QAction* actViewTableData_;
};

}  // namespace pentra
