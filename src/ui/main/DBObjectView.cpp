/*
 * Shows one database as a tree: the database node, then its table and view groups with their
 * names. A context menu runs refresh, create, drop, view structure and view data. Load sets up the
 * schema choice and loads the dictionary-backed model. Fill rebuilds the widgets from the model,
 * and SelectionChanged tells the model which node is selected. UpdateActions enables each action
 * from the model's state. The model checks and performs every table action, and viewing data is
 * only signalled out with the model's SQL.
 */
#include "ui/main/DBObjectView.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "db/CreateTableForm.h"
#include "db/DBObjectFactory.h"
#include "ui/common/Icons.h"
#include "ui/dialogs/CreateTableDlg.h"
#include "ui/main/MainFormSeams.h"

namespace pentra {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Each node keeps its TDBNodeKind as an int under this role in column 0. The double-click handler
// and SelectionChanged read it back from there.
constexpr int kKindRole = Qt::UserRole;

QTreeWidgetItem* NewNode(QTreeWidgetItem* parent, const QString& text, TDBNodeKind kind, const QIcon& icon) {
  auto* node = new QTreeWidgetItem(parent, {text});
  node->setData(0, kKindRole, static_cast<int>(kind));
  node->setIcon(0, icon);
  return node;
}

// Every action starts disabled, and only UpdateActions enables it. The status tip falls back to
// the caption when there is no hint.
QAction* NewAction(QWidget* owner, const char* name, const QString& caption, const QString& hint = QString()) {
  auto* action = new QAction(caption, owner);
  action->setObjectName(QString::fromLatin1(name));
  if (!hint.isEmpty()) action->setToolTip(hint);
  action->setStatusTip(hint.isEmpty() ? caption : hint);
  action->setEnabled(false);
  return action;
}

}  // namespace

TDBObjectView::TDBObjectView(TDBObjectFactory& factory, QWidget* parent)
    : QWidget(parent), factory_(factory), tree_(factory.GetDictionary()) {
  setObjectName(QStringLiteral("pnlBg"));
  lblSchema_ = new QLabel(QStringLiteral("Schema"), this);
  lblSchema_->setObjectName(QStringLiteral("lblSchema"));
  cbbSchema_ = new QComboBox(this);
  cbbSchema_->setObjectName(QStringLiteral("cbbSchema"));
  cbbSchema_->setEnabled(false);
  lblSchema_->setBuddy(cbbSchema_);
  tvDB_ = new QTreeWidget(this);
  tvDB_->setObjectName(QStringLiteral("tvDB"));
  tvDB_->setHeaderHidden(true);
  // Long names scroll instead of being cut short.
  tvDB_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tvDB_->header()->setStretchLastSection(false);
  tvDB_->setContextMenuPolicy(Qt::CustomContextMenu);
  tvDB_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The selection stays visible when the tree loses focus.
  QPalette treePalette = tvDB_->palette();
  treePalette.setColor(QPalette::Inactive, QPalette::Highlight, treePalette.color(QPalette::Active, QPalette::Highlight));
  treePalette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                       treePalette.color(QPalette::Active, QPalette::HighlightedText));
  tvDB_->setPalette(treePalette);

  auto* schemaRow = new QHBoxLayout;
  schemaRow->addWidget(lblSchema_);
  schemaRow->addWidget(cbbSchema_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(schemaRow);
  layout->addWidget(tvDB_, 1);
  lblSchema_->hide();
  // The schema row stays hidden until Load finds schemas to offer.
  cbbSchema_->hide();

  pmTree_ = new QMenu(this);
  pmTree_->setObjectName(QStringLiteral("pmTree"));
  actRefresh_ = NewAction(this, "actRefresh", QStringLiteral("Refresh"), QStringLiteral("Refresh Object Tree"));
  actRefresh_->setShortcut(QKeySequence::Refresh);
  // The refresh shortcut works only while focus is inside this view, not anywhere in the main
  // window.
  actRefresh_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  actRefresh_->setIcon(ProgramIcon("view-refresh", "refresh"));
  actCreateTable_ = NewAction(this, "actCreateTable", QStringLiteral("Create Table"), QStringLiteral("Create New Table"));
  actDropTable_ = NewAction(this, "actDropTable", QStringLiteral("Drop Table"));
  actViewTableStruct_ = NewAction(this, "actViewTableStruct", QStringLiteral("View Table Struct"));
  actViewTableData_ = NewAction(this, "actViewTableData", QStringLiteral("View Table Data"));
  for (QAction* action : {actRefresh_, actCreateTable_, actDropTable_, actViewTableStruct_, actViewTableData_}) {
    pmTree_->addAction(action);
    // Each action is also added to the widget itself, which is what lets its shortcut fire without
    // opening the menu.
    addAction(action);
  }
  connect(actRefresh_, &QAction::triggered, this, &TDBObjectView::Refresh);
  connect(actCreateTable_, &QAction::triggered, this, &TDBObjectView::CreateTable);
  connect(actDropTable_, &QAction::triggered, this, &TDBObjectView::DropTable);
  connect(actViewTableStruct_, &QAction::triggered, this, &TDBObjectView::ViewTableStruct);
  connect(actViewTableData_, &QAction::triggered, this, &TDBObjectView::ViewTableData);
  connect(tvDB_, &QTreeWidget::customContextMenuRequested, this,
          [this](const QPoint& position) { pmTree_->exec(tvDB_->viewport()->mapToGlobal(position)); });
  connect(tvDB_, &QTreeWidget::itemSelectionChanged, this, &TDBObjectView::SelectionChanged);
  connect(tvDB_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    const auto kind = static_cast<TDBNodeKind>(item->data(0, kKindRole).toInt());
    // A double-click on a table or view shows its data only when viewing data is allowed. The
    // selection change before it has already told the model which node is selected.
    if (canViewData_ && (kind == TDBNodeKind::Table || kind == TDBNodeKind::View)) ViewTableData();
  });
  connect(cbbSchema_, &QComboBox::textActivated, this, [this](const QString& schema) {
    factory_.GetDictionary().SetCurrentSchema(schema.toStdString());
    // A user's schema pick becomes the dictionary's current schema, and the tree is then reloaded
    // for that schema.
    Refresh();
  });
}

TDBObjectView::~TDBObjectView() = default;

// Extra actions go after a separator, below the built-in ones.
void TDBObjectView::AddMenuActions(const QList<QAction*>& actions) {
  pmTree_->addSeparator();
  pmTree_->addActions(actions);
}

void TDBObjectView::Load(const QString& database) {
  TDBDictionary& dictionary = factory_.GetDictionary();
  // The schema choice decides visibility, the list and the selection. The dictionary's current
  // schema changes only when the row is visible.
  const TSchemaChoice schemas = ChooseSchema(dictionary);
  lblSchema_->setVisible(schemas.Visible);
  cbbSchema_->setVisible(schemas.Visible);
  cbbSchema_->setEnabled(schemas.Visible);
  cbbSchema_->clear();
  for (const std::string& name : schemas.Names) cbbSchema_->addItem(Q(name));
  cbbSchema_->setCurrentText(Q(schemas.Selected));
  if (schemas.Visible) dictionary.SetCurrentSchema(schemas.Selected);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The wait cursor covers only the model load. Fill then rebuilds the widgets from what was
  // loaded.
  tree_.Load(database.toStdString());
  QApplication::restoreOverrideCursor();
  Fill();
}

void TDBObjectView::Clear() {
  tree_.Clear();
  tvDB_->clear();
  cbbSchema_->clear();
  UpdateActions();
}

void TDBObjectView::Fill() {
  // Signals are blocked while rebuilding, so clearing the tree does not run SelectionChanged
  // against items being removed.
  const QSignalBlocker blocker(tvDB_);
  tvDB_->clear();
  // The connection's caption, also in its tip where a narrow tree cuts it.
  auto* top = new QTreeWidgetItem(tvDB_, {Q(tree_.Database())});
  top->setData(0, kKindRole, static_cast<int>(TDBNodeKind::Database));
  top->setIcon(0, ProgramIcon(nullptr, "database"));
  top->setToolTip(0, Q(tree_.Database()));
  QTreeWidgetItem* tables = NewNode(top, QString::fromLatin1(kTablesNode), TDBNodeKind::Tables, ProgramIcon(nullptr, "tables"));
  QTreeWidgetItem* views = NewNode(top, QString::fromLatin1(kViewsNode), TDBNodeKind::Views, ProgramIcon(nullptr, "views"));
  for (const std::string& name : tree_.TableNames()) NewNode(tables, Q(name), TDBNodeKind::Table, ProgramIcon(nullptr, "table"));
  for (const std::string& name : tree_.ViewNames()) NewNode(views, Q(name), TDBNodeKind::View, ProgramIcon(nullptr, "view"));
  top->setExpanded(true);
  tvDB_->scrollToTop();
  // After a rebuild nothing is selected in the widget. The actions are updated from whatever
  // selection the model still holds.
  UpdateActions();
}

void TDBObjectView::SelectionChanged() {
  const QList<QTreeWidgetItem*> selected = tvDB_->selectedItems();
  // An empty selection tells the model that no node is selected. Otherwise the model gets the
  // node's kind and its displayed name.
  if (selected.isEmpty())
    tree_.Select(TDBNodeKind::None);
  else
    tree_.Select(static_cast<TDBNodeKind>(selected.front()->data(0, kKindRole).toInt()), selected.front()->text(0).toStdString());
  UpdateActions();
}

void TDBObjectView::UpdateActions() {
  const bool loaded = tree_.Loaded();
  actRefresh_->setEnabled(loaded);
  // Create Table is enabled only when a table-window service is set, and its tip says why it is
  // not available.
  actCreateTable_->setEnabled(loaded && tables_);
  actDropTable_->setEnabled(loaded && tree_.TableSelected());
  actViewTableStruct_->setEnabled(loaded && tree_.TableSelected());
  actViewTableData_->setEnabled(loaded && canViewData_);
  actCreateTable_->setToolTip(tables_ ? QStringLiteral("Create New Table") : QStringLiteral("Create New Table (not available in this version)"));
  actViewTableData_->setToolTip(canViewData_ ? QStringLiteral("View Table Data")
                                             : QStringLiteral("View Table Data (not available in this version)"));
}

void TDBObjectView::Refresh() {
  // Before any Load there is nothing to refresh. Otherwise the same database is loaded again and
  // the tree is rebuilt.
  if (!tree_.Loaded()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  tree_.Load(tree_.Database());
  QApplication::restoreOverrideCursor();
  Fill();
}

void TDBObjectView::CreateTable() {
  // The tree is reloaded only when the dialog reports a table was created.
  if (tables_ && tables_->CreateTable(window())) Refresh();
}

void TDBObjectView::DropTable() {
  if (const std::string problem = tree_.CheckTableSelected(); !problem.empty()) {
    QMessageBox::information(window(), QStringLiteral("Pentravisor"), Q(problem));
    return;
  }
  // Cancel is the default button, so pressing Enter does not drop the table.
  if (QMessageBox::question(window(), QStringLiteral("Drop Table"), Q(tree_.DropQuestion()),
                            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Ok)
    return;
  try {
    tree_.DropSelectedTable(factory_.GetSqlExecutor());
  } catch (const std::exception& error) {
    QMessageBox::warning(window(), QStringLiteral("Drop Table"), Q(error.what()));
  }
  // The tree is rebuilt even after a failed drop, from the model's state at that point.
  Fill();
}

void TDBObjectView::ViewTableStruct() {
  if (const std::string problem = tree_.CheckTableSelected(); !problem.empty()) {
    QMessageBox::information(window(), QStringLiteral("Pentravisor"), Q(problem));
    return;
  }
  ShowTableStruct(factory_, tree_.SelectedName(), window());
}

void TDBObjectView::ViewTableData() {
  if (const std::string problem = tree_.CheckTableOrViewSelected(); !problem.empty()) {
    QMessageBox::information(window(), QStringLiteral("Pentravisor"), Q(problem));
    return;
  }
  // The view does not show the data itself. It emits the model's query for whoever is connected to
  // show it.
  emit ViewTableDataRequested(Q(tree_.ViewDataSql()));
}

}  // namespace pentra
