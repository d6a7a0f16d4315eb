/*
 * A table view over a TSqlResultModel that adds copy, paste, a font choice and a record-number
 * header sized to its digits. Each click on a column title, a record number, a cell or the corner
 * is recorded in selectOptions_, which then decides what CopySelection copies. SetResultModel must
 * be called before the paste state can be updated.
 */
#include "ui/sql/PanDBGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDialog>
#include <QHeaderView>
#include <QMenu>

#include "ui/sql/SqlResultModel.h"
#include "ui/sql/TextViewerForm.h"

namespace pentra {

namespace {

// Adding the action to the widget puts it in the context menu, because the grid uses
// Qt::ActionsContextMenu.
QAction* NewAction(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
  auto* action = new QAction(caption, parent);
  action->setObjectName(QString::fromLatin1(name));
  action->setToolTip(hint);
  action->setStatusTip(hint);
  parent->addAction(action);
  return action;
}

}  // namespace

TPanDBGrid::TPanDBGrid(QWidget* parent) : QTableView(parent) {
  setObjectName(QStringLiteral("SqlGrid"));
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  // A double click shows the whole value; typing or F2 edits it.
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  setWordWrap(false);
  verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows are six pixels taller than the font's line; ChooseFont applies the same rule to a new
  // font.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

  actFont_ = NewAction(this, "actFont", QStringLiteral("Font"), QStringLiteral("Font"));
  actCopy_ = NewAction(this, "actCopy", QStringLiteral("Copy"), QStringLiteral("Copy From Grid"));
  actCopySql_ = NewAction(this, "actCopySql", QStringLiteral("Copy as SQL Values"),
                          QStringLiteral("Copy with NULL, quoted text and X'..' blobs, so that NULL and empty text differ"));
  actPaste_ = NewAction(this, "actPaste", QStringLiteral("Paste"), QStringLiteral("Paste To Grid"));
  actCopy_->setShortcut(QKeySequence::Copy);
  // Ctrl+C copies from the grid only while the grid itself has focus.
  actCopy_->setShortcutContext(Qt::WidgetShortcut);
  // Paste starts disabled; the check set up in SetResultModel enables it for editable fields.
  actPaste_->setEnabled(false);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(actFont_, &QAction::triggered, this, &TPanDBGrid::ChooseFont);
  connect(actCopy_, &QAction::triggered, this, [this] { CopySelection(); });
  connect(actCopySql_, &QAction::triggered, this, [this] { CopySelection(TCopyForm::SqlValues); });
  connect(actPaste_, &QAction::triggered, this, &TPanDBGrid::PasteToField);

  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { selectOptions_.SelectColumn(); });
  connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this] { selectOptions_.SelectRecord(); });
  connect(this, &QTableView::clicked, this, [this] { selectOptions_.SelectCell(); });
  connect(this, &QTableView::doubleClicked, this, &TPanDBGrid::ShowCellText);
  // The corner button is found as the view's first QAbstractButton child; clicking it records
  // select-all.
  if (auto* corner = findChild<QAbstractButton*>())
    connect(corner, &QAbstractButton::clicked, this, [this] { selectOptions_.SelectAll(); });
}

void TPanDBGrid::SetResultModel(TSqlResultModel* model) {
  model_ = model;
  setModel(model);
  // "Paste" only where the current field can change.
  const auto updatePaste = [this] { actPaste_->setEnabled(model_->flags(currentIndex()).testFlag(Qt::ItemIsEditable)); };
  // selectionModel() belongs to the model just set, so these connections must follow setModel.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, updatePaste);
  connect(model, &QAbstractItemModel::modelReset, this, updatePaste);
  connect(model, &QAbstractItemModel::rowsInserted, this, &TPanDBGrid::UpdateIndicatorWidth);
  connect(model, &QAbstractItemModel::modelReset, this, &TPanDBGrid::UpdateIndicatorWidth);
}

void TPanDBGrid::UpdateIndicatorWidth() {
  // The current row's number shows in bold: the widest digit in bold sets the room of each.
  QFont bold = verticalHeader()->font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  int digitWidth = 0;
  for (const QChar digit : QStringLiteral("0123456789")) digitWidth = std::max(digitWidth, metrics.horizontalAdvance(digit));
  // With no model the header is sized for zero rows.
  verticalHeader()->setFixedWidth(IndicatorWidth(model_ ? model_->Rows().RowCount() : 0, digitWidth));
}

void TPanDBGrid::FitColumns() {
  // A column of 350 pixels is cut to 200, while one of 120 keeps its width.
  resizeColumnsToContents();
  for (int column = 0; column < horizontalHeader()->count(); ++column)
    if (columnWidth(column) > kMaxInitialColumnWidth) setColumnWidth(column, kMaxInitialColumnWidth);
}

void TPanDBGrid::CopySelection(TCopyForm form) {
  if (!model_ || model_->Rows().RowCount() == 0) return;
  const auto copy = [this, form] {
    const QModelIndex current = currentIndex();
    // An invalid current index has row and column -1; both are clamped to 0.
    const auto text = selectOptions_.CopyText(model_->Rows(), static_cast<size_t>(std::max(current.row(), 0)),
                                              std::max(current.column(), 0), form);
    // When CopyText gives no text, the clipboard is left as it was.
    if (text) QApplication::clipboard()->setText(QString::fromStdString(*text));
  };
  // A column and the whole result take every row of the result, not only those fetched.
  const TGridSelectMode mode = selectOptions_.Mode();
  if (mode == TGridSelectMode::Column || mode == TGridSelectMode::All)
    model_->FetchAll(copy);
  else
    copy();
}

void TPanDBGrid::PasteToField() {
  if (model_) model_->setData(currentIndex(), QApplication::clipboard()->text(), Qt::EditRole);
}

void TPanDBGrid::CommitEdit() {
  // commitData writes the editor's value to the model before closeEditor removes the editor;
  // closing alone would drop the typed value.
  if (state() != QAbstractItemView::EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void TPanDBGrid::ChooseFont() {
  bool chosen = false;
  const QFont chosenFont = QFontDialog::getFont(&chosen, font(), this, QStringLiteral("Font"));
  if (!chosen) return;
  setFont(chosenFont);
  // UpdateIndicatorWidth then measures the digits again in the header's font.
  verticalHeader()->setDefaultSectionSize(QFontMetrics(chosenFont).height() + 6);
  UpdateIndicatorWidth();
}

void TPanDBGrid::ShowCellText(const QModelIndex& index) {
  if (!model_ || !index.isValid()) return;
  const TCell cell = model_->Rows().Cell(static_cast<size_t>(index.row()), index.column());
  // Only text and blob values open the Text window; other cell types do nothing on a double click.
  if (cell.type != TCellType::Text && cell.type != TCellType::Blob) return;
  TTextViewerForm::ShowText(QString::fromStdString(CellText(cell)), this);
}

}  // namespace pentra
