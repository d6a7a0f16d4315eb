/*
 * Builds the set-table wizard page in three blocks inside WorkArea(). The first block is a
 * label-and-input grid for schema, table (with create and refresh buttons), load type with update
 * key, and the save-to-SQL row. The second is the field map table view, and the third is a Select
 * All / Select None line. The constructor creates and lays out widgets and fixes the tab order,
 * but it fills no combo and connects no signal here.
 */
#include "ui/destination/SetTableDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "ui/common/Icons.h"
#include "ui/widgets/FileEdit.h"
#include "ui/widgets/Named.h"

namespace pentra {

namespace {

// The caption's & mnemonic moves focus to the buddy, so Alt plus that letter jumps to the input
// the label names.
QLabel* NewLabel(const char* name, const char* caption, QWidget* buddy, QWidget* parent) {
  auto* label = Named(new QLabel(QString::fromLatin1(caption), parent), name);
  label->setBuddy(buddy);
  return label;
}

// The fallback text is set only when the icon given is null, so the button is never blank: it
// shows "+" or "R" instead.
QToolButton* NewToolButton(const char* name, const char* hint, const QIcon& icon, const char* text, QWidget* parent) {
  auto* button = Named(new QToolButton(parent), name);
  button->setToolTip(QString::fromLatin1(hint));
  button->setIcon(icon);
  if (icon.isNull()) button->setText(QString::fromLatin1(text));
  return button;
}

}  // namespace

TSetTableDlg::TSetTableDlg(QWidget* parent) : TWizardDlg(parent) {
  auto* schema = Named(new QComboBox(this), "cbbDestSchema");
  auto* table = Named(new QComboBox(this), "cbbDestTable");
  SetFirstInput(table);
  // A minimum contents length of 24 characters keeps the table combo wide while it is still empty
  // or holds short names.
  table->setMinimumContentsLength(24);
  table->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  QToolButton* newTable = NewToolButton("btnNewTable", "Create New Table (Alt+C)", ProgramIcon("document-new", "table"), "+", this);
  // The Alt+C shortcut is the one the tooltip advertises.
  newTable->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
  QToolButton* refresh = NewToolButton("btnRefreshTables", "Refresh Tables", ProgramIcon("view-refresh", "refresh"), "R", this);
  auto* loadType = Named(new QComboBox(this), "cbbLoadType");
  auto* updateKey = Named(new QComboBox(this), "cbbUpdateKey");
  // The update key combo is editable, so a key not in its list can be typed.
  updateKey->setEditable(true);
  updateKey->setMinimumContentsLength(16);
  updateKey->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  auto* saveToSql = Named(new QCheckBox(QStringLiteral("Save To S&QL File"), this), "chkSaveToSql");
  auto* sqlFile = Named(new TFileEdit(this), "edtSqlFile");
  sqlFile->SetFilter(QStringLiteral("SQL files (*.sql)|*.sql"), QStringLiteral("sql"));
  sqlFile->SetSaveMode(true);
  auto* encoding = Named(new QComboBox(this), "cbbEncoding");

  // Column 0 holds the captions and columns 1 to 3 hold the inputs, which span all three. Row 3
  // puts the checkbox in the caption column in place of a label.
  auto* rows = new QGridLayout;
  rows->addWidget(NewLabel("lblDestSchema", "Sche&ma", schema, this), 0, 0);
  rows->addWidget(schema, 0, 1, 1, 3);
  rows->addWidget(NewLabel("lblDestTable", "&Table", table, this), 1, 0);
  auto* tableLine = new QHBoxLayout;
  // Stretch factor 1 gives the spare width to the table combo, while the two tool buttons keep
  // their own size.
  tableLine->addWidget(table, 1);
  tableLine->addWidget(newTable);
  tableLine->addWidget(refresh);
  rows->addLayout(tableLine, 1, 1, 1, 3);
  rows->addWidget(NewLabel("lblLoadType", "&Load Type ", loadType, this), 2, 0);
  auto* loadLine = new QHBoxLayout;
  loadLine->addWidget(loadType);
  loadLine->addSpacing(16);
  // The Update Key caption sits inside the load-type line rather than in column 0, so both inputs
  // share row 2.
  loadLine->addWidget(NewLabel("lblUpdateKey", "Update &Key", updateKey, this));
  loadLine->addWidget(updateKey, 1);
  loadLine->addStretch(0);
  rows->addLayout(loadLine, 2, 1, 1, 3);
  auto* sqlLine = new QHBoxLayout;
  sqlLine->addWidget(sqlFile, 1);
  sqlLine->addSpacing(16);
  sqlLine->addWidget(NewLabel("lblEncoding", "&Encoding", encoding, this));
  sqlLine->addWidget(encoding);
  // The checkbox stands in for the caption of the SQL file row and has its own mnemonic (Q).
  rows->addWidget(saveToSql, 3, 0);
  rows->addLayout(sqlLine, 3, 1, 1, 3);
  // Only the input column grows when the page is widened.
  rows->setColumnStretch(1, 1);
  WorkArea()->addLayout(rows);

  auto* grid = Named(new QTableView(this), "grdFields");
  grid->verticalHeader()->setDefaultSectionSize(22);
  grid->verticalHeader()->hide();
  // Whole rows are selected one at a time. Any trigger starts editing a cell, and the last column
  // fills the remaining width.
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
  grid->horizontalHeader()->setStretchLastSection(true);
  WorkArea()->addWidget(NewLabel("lblColumnsMap", "Columns &Map", grid, this));
  // Stretch 1 lets the grid take the vertical space left over after the fixed rows.
  WorkArea()->addWidget(grid, 1);

  auto* selectAll = Named(new QPushButton(QStringLiteral("Select &All"), this), "btnSelectAll");
  auto* selectNone = Named(new QPushButton(QStringLiteral("Select N&one"), this), "btnSelectNone");
  // With auto-default off, these buttons do not become the default button when focused, so Enter
  // does not toggle every row's inclusion.
  selectAll->setAutoDefault(false);
  selectNone->setAutoDefault(false);
  auto* selectLine = new QHBoxLayout;
  selectLine->addWidget(selectAll);
  selectLine->addWidget(selectNone);
  selectLine->addStretch(1);
  WorkArea()->addLayout(selectLine);

  // The chain runs left to right and top to bottom as laid out, from the schema combo to Select
  // None.
  setTabOrder(schema, table);
  setTabOrder(table, newTable);
  setTabOrder(newTable, refresh);
  setTabOrder(refresh, loadType);
  setTabOrder(loadType, updateKey);
  setTabOrder(updateKey, saveToSql);
  setTabOrder(saveToSql, sqlFile);
  setTabOrder(sqlFile, encoding);
  setTabOrder(encoding, grid);
  setTabOrder(grid, selectAll);
  setTabOrder(selectAll, selectNone);
}

}  // namespace pentra
