/*
 * Adapts the XML source page's Qt widgets to the TXmlSourceControls interface the view calls.
 * Setters called by the view block the widget's signals, so changes made in code never come back
 * as user events. User actions reach the view only through the connections made in Attach, which
 * fire named events on it. Tree items are kept in a map keyed by the view's node ids, so the view
 * addresses nodes by id and gets ids back from the current or expanding item.
 */
#include "ui/source/XmlSourceWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>

#include <Qsci/qsciscintilla.h>

#include "ui/source/ErrorReport.h"
#include "ui/source/XmlSourceUIPackage.h"
#include "ui/widgets/FileEdit.h"

namespace pentra {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Each tree item stores the view's node id under this role, which maps a Qt item back to its id.
constexpr int kNodeRole = Qt::UserRole;
constexpr int kCellMargins = 12;

}  // namespace

TXmlSourceWidgets::TXmlSourceWidgets(TXmlSourceUIPackage& controls) : c_(controls) {
  // The filter goes on the inner line edit, since that is the widget that receives the key
  // presses.
  c_.edtDataFile->Edit()->installEventFilter(this);
}

void TXmlSourceWidgets::Attach(TDataConvertView& view) {
  TDataConvertView* events = &view;
  // Finishing an edit and picking a file from the chooser both go through FileEdited, which drops
  // repeats, so a file chosen and then left by focus is read once.
  connect(c_.edtDataFile->Edit(), &QLineEdit::editingFinished, this, [this, events] { FileEdited(*events); });
  connect(c_.edtDataFile, &TFileEdit::FileChosen, this, [this, events] { FileEdited(*events); });
  connect(c_.tvNodes, &QTreeWidget::currentItemChanged, this, [events] { events->Fire("tvNodes", "OnChange"); });
  connect(c_.tvNodes, &QTreeWidget::itemExpanded, this, [this, events](QTreeWidgetItem* item) {
    // expanding_ holds the item's id only while the event runs; at any other time ExpandingNode
    // answers -1.
    expanding_ = item->data(0, kNodeRole).toInt();
    events->Fire("tvNodes", "OnExpanding");
    expanding_ = -1;
  });
  connect(c_.cbbSubLevel, &QComboBox::currentIndexChanged, this, [events] { events->Fire("cbbSubLevel", "OnChange"); });
  connect(c_.cbbRecordOn, &QComboBox::currentIndexChanged, this, [events] { events->Fire("cbbRecordOn", "OnChange"); });
  connect(c_.chkKeepCharRefs, &QCheckBox::toggled, this, [events] { events->Fire("chkKeepCharRefs", "OnClick"); });
  connect(c_.cbbShowAs, &QComboBox::currentIndexChanged, this, [events] { events->Fire("cbbShowAs", "OnChange"); });
}

void TXmlSourceWidgets::FileEdited(TDataConvertView& view) {
  const QString text = c_.edtDataFile->FileName();
  // editingFinished also fires when focus merely leaves the box, so comparing with lastFile_ keeps
  // the view from rereading an unchanged name.
  if (text == lastFile_) return;
  lastFile_ = text;
  view.Fire("edtDataFile", "OnChange");
}

// Enter in the file box reads the file; it does not press "Next" as well.
bool TXmlSourceWidgets::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Emitting editingFinished sends Enter down the same path as leaving the box, repeat check
      // included; returning true keeps the key from the dialog.
      emit c_.edtDataFile->Edit()->editingFinished();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

std::string TXmlSourceWidgets::FileText() const { return c_.edtDataFile->FileName().toStdString(); }

void TXmlSourceWidgets::SetFileText(const std::string& text) {
  const QSignalBlocker quiet(c_.edtDataFile->Edit());
  // lastFile_ is set first, so a later editingFinished with the same text counts as no change.
  lastFile_ = Q(text);
  c_.edtDataFile->SetFileName(lastFile_);
}

bool TXmlSourceWidgets::FileEnabled() const { return c_.edtDataFile->isEnabled(); }

void TXmlSourceWidgets::SetFileEnabled(bool enabled) { c_.edtDataFile->setEnabled(enabled); }

void TXmlSourceWidgets::FocusFile() { c_.edtDataFile->setFocus(); }

std::string TXmlSourceWidgets::ShowAsText() const { return c_.cbbShowAs->currentText().toStdString(); }

void TXmlSourceWidgets::ShowTree(bool tree) {
  c_.tvNodes->setVisible(tree);
  c_.edtFileContent->setVisible(!tree);
}

void TXmlSourceWidgets::ShowFileContent(const std::string& text) { c_.edtFileContent->setText(Q(text)); }

void TXmlSourceWidgets::ClearTree() {
  const QSignalBlocker quiet(c_.tvNodes);
  c_.tvNodes->clear();
  // The map is emptied with the tree, because clear() deletes the items its pointers refer to.
  items_.clear();
}

void TXmlSourceWidgets::AddNode(int id, int parent, const std::string& text) {
  const QSignalBlocker quiet(c_.tvNodes);
  // A negative parent makes a top-level item; any other parent must already be in items_, or at()
  // throws std::out_of_range. Every new item shows an expand indicator, so nodes whose children
  // are not yet added can still be opened.
  QTreeWidgetItem* item = parent < 0 ? new QTreeWidgetItem(c_.tvNodes) : new QTreeWidgetItem(items_.at(parent));
  item->setText(0, Q(text));
  item->setData(0, kNodeRole, id);
  item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  items_[id] = item;
}

void TXmlSourceWidgets::SetExpandable(int id, bool expandable) {
  // Without the indicator policy, Qt shows the indicator only when the item really has children.
  items_.at(id)->setChildIndicatorPolicy(expandable ? QTreeWidgetItem::ShowIndicator
                                                    : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void TXmlSourceWidgets::SelectNode(int id) {
  const QSignalBlocker quiet(c_.tvNodes);
  c_.tvNodes->setCurrentItem(items_.at(id));
}

void TXmlSourceWidgets::ExpandNode(int id) {
  const QSignalBlocker quiet(c_.tvNodes);
  items_.at(id)->setExpanded(true);
}

void TXmlSourceWidgets::ScrollTreeToTop() { c_.tvNodes->scrollToTop(); }

int TXmlSourceWidgets::SelectedNode() const {
  const QTreeWidgetItem* item = c_.tvNodes->currentItem();
  // -1 when no item is current, the same value ExpandingNode gives for none.
  return item ? item->data(0, kNodeRole).toInt() : -1;
}

void TXmlSourceWidgets::ShowValueNode(const std::string& text) { c_.lblValueNode->setText(Q(text)); }

void TXmlSourceWidgets::ShowRows(const std::string& text) { c_.lblRows->setText(Q(text)); }

void TXmlSourceWidgets::SetSublevelItems(const std::vector<std::string>& items) {
  const QSignalBlocker quiet(c_.cbbSubLevel);
  c_.cbbSubLevel->clear();
  for (const std::string& item : items) c_.cbbSubLevel->addItem(Q(item));
}

int TXmlSourceWidgets::SublevelIndex() const { return c_.cbbSubLevel->currentIndex(); }

void TXmlSourceWidgets::SelectSublevel(int index) {
  const QSignalBlocker quiet(c_.cbbSubLevel);
  c_.cbbSubLevel->setCurrentIndex(index);
}

void TXmlSourceWidgets::SetRecordOnItems(const std::vector<std::string>& items) {
  const QSignalBlocker quiet(c_.cbbRecordOn);
  c_.cbbRecordOn->clear();
  for (const std::string& item : items) c_.cbbRecordOn->addItem(Q(item));
  // Filling the list never fires OnChange; an empty list leaves the index at -1.
  c_.cbbRecordOn->setCurrentIndex(0);
}

int TXmlSourceWidgets::RecordOnIndex() const { return c_.cbbRecordOn->currentIndex(); }

void TXmlSourceWidgets::SelectRecordOn(int index) {
  const QSignalBlocker quiet(c_.cbbRecordOn);
  c_.cbbRecordOn->setCurrentIndex(index);
}

bool TXmlSourceWidgets::KeepCharRefsChecked() const { return c_.chkKeepCharRefs->isChecked(); }

void TXmlSourceWidgets::CheckKeepCharRefs(bool checked) {
  const QSignalBlocker quiet(c_.chkKeepCharRefs);
  c_.chkKeepCharRefs->setChecked(checked);
}

void TXmlSourceWidgets::ShowPreview(const TSourcePreviewTable& table) {
  QTableWidget& grid = *c_.grdSheet;
  grid.clear();
  // Row 0 of the table holds the column titles and column 0 the row numbers, so the grid has one
  // of each fewer: a table of 4 columns and 11 rows shows as 3 columns and 10 rows, with table
  // cell (1,1) in grid cell (0,0).
  grid.setColumnCount(table.ColCount() - 1);
  grid.setRowCount(table.RowCount() - 1);
  QStringList numbers;
  for (int row = 1; row < table.RowCount(); ++row) numbers << Q(table.Cell(row, 0));
  grid.setVerticalHeaderLabels(numbers);
  // A column width of 30 pixels from the table becomes 42 here, unless the header's minimum
  // section size is larger.
  for (int col = 1; col < table.ColCount(); ++col) {
    grid.setHorizontalHeaderItem(col - 1, new QTableWidgetItem(Q(table.Cell(0, col))));
    for (int row = 1; row < table.RowCount(); ++row) grid.setItem(row - 1, col - 1, new QTableWidgetItem(Q(table.Cell(row, col))));
    // The widths count the text; a cell of this grid adds its margins to it.
    grid.setColumnWidth(col - 1, std::max(table.ColWidth(col) + kCellMargins, grid.horizontalHeader()->minimumSectionSize()));
  }
}

// The width of the digit zero in the grid's font, in pixels, as a per-character width.
int TXmlSourceWidgets::CharWidth() const { return c_.grdSheet->fontMetrics().horizontalAdvance(QLatin1Char('0')); }

void TXmlSourceWidgets::ShowBusy(const std::string& text) {
  // An empty text ends the busy state: the line hides and the tree and grid take input again. Any
  // other text shows the line and disables both.
  const bool busy = !text.empty();
  if (c_.lblBusy) {
    c_.lblBusy->setText(Q(text));
    c_.lblBusy->setVisible(busy);
  }
  if (c_.pbBusy) c_.pbBusy->setVisible(busy);
  c_.tvNodes->setEnabled(!busy);
  c_.grdSheet->setEnabled(!busy);
}

void TXmlSourceWidgets::ShowMessage(const std::string& text) {
  QMessageBox::warning(c_.Page, QStringLiteral("Pentravisor"), Q(text));
}

void TXmlSourceWidgets::ReportError(const std::string& text) { ReportPageError(c_.Page, text); }

void TXmlSourceWidgets::Post(std::function<void()> call) {
  // The call runs later from the event loop, after the current handler returns; Qt drops it if
  // this object is destroyed first.
  QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

}  // namespace pentra
