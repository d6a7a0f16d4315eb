/*
 * Edits a table definition held in a TCreateTableForm and creates it through a TTableCreator, or
 * shows an existing table read-only. The form is the data and the two QTableWidgets mirror it:
 * ShowForm copies form to widgets, ReadForm copies widgets to form, and each editing action reads,
 * changes the form, then shows again. SetTableCreator must run first, since it creates form_,
 * which SetTableName, FillColumns and the row actions use. The view button swaps the tabbed form
 * for an SQL preview. Ok checks and creates the table and sets created_, which ShowModal returns.
 */
#include "ui/dialogs/CreateTableDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/CreateTableForm.h"
#include "db/DBDictionary.h"
#include "db/DBObjectFactory.h"
#include "db/TableCreator.h"
#include "ui/dialogs/SqlMessageForm.h"
#include "ui/widgets/ChoiceDelegate.h"
#include "ui/widgets/Named.h"
#include "ui/widgets/SqlTextView.h"

namespace pentra {

namespace {

// The values are grid column indexes in header order, so they must stay in step with the titles
// passed to NewGrid.
enum TColumnsColumn { colFieldName, colDataType, colDefault, colNotNull, colPrimaryKey, colAutoIncrement };
enum TIndexesColumn { colIndexName, colIndexColumns, colIndexType };

// Conversions go through QString::fromStdString and toStdString, which treat std::string as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

QToolButton* NewRowButton(const char* name, const char* hint, const char* text, QWidget* parent) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(QString::fromLatin1(text));
  button->setToolTip(QString::fromLatin1(hint));
  return button;
}

// A new grid starts with no rows and takes its column count from the titles.
QTableWidget* NewGrid(const char* name, const QStringList& titles, QWidget* parent) {
  auto* grid = Named(new QTableWidget(0, static_cast<int>(titles.size()), parent), name);
  grid->setHorizontalHeaderLabels(titles);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->verticalHeader()->setDefaultSectionSize(22);
  grid->horizontalHeader()->setStretchLastSection(true);
  return grid;
}

QTableWidgetItem* TextItem(const std::string& text, bool editable) {
  auto* item = new QTableWidgetItem(Q(text));
  // Read-only text cells lose only the editable flag, so they can still be selected.
  if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

QTableWidgetItem* CheckItem(bool checked, bool editable) {
  auto* item = new QTableWidgetItem;
  // Check cells never get ItemIsEditable, so no text editor opens. They become user-checkable only
  // when editable.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | (editable ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  return item;
}

// A missing item reads as an empty string here, and as unchecked in Checked.
std::string Text(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? S(item->text()) : std::string();
}

bool Checked(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item && item->checkState() == Qt::Checked;
}

QStringList ToQStringList(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list << Q(text);
  return list;
}

}  // namespace

// The two grids start null and are created by BuildColumnsPage and BuildIndexesPage in the body.
// The indexes page is kept as a member so its tab can be hidden later.
TCreateTableDlg::TCreateTableDlg(QWidget* parent)
    : QDialog(parent),
      lblSchema_(Named(new QLabel(QStringLiteral("Schema"), this), "lblSchema")),
      cbbSchema_(Named(new QComboBox(this), "cbbSchema")),
      edtTableName_(Named(new QLineEdit(this), "edtTableName")),
      cbbFieldTypeMode_(Named(new QComboBox(this), "cbbFieldTypeMode")),
      pcTable_(Named(new QTabWidget(this), "pcTable")),
      tsIndexes_(Named(new QWidget(pcTable_), "tsIndexes")),
      grdColumns_(nullptr),
      grdIndexes_(nullptr),
      pnlSql_(Named(new QWidget(this), "pnlSql")),
      synSql_(Named(new TSqlTextView(pnlSql_), "synSql")),
      btnChangeView_(Named(new QToolButton(this), "btnChangeView")),
      OKBtn_(Named(new QPushButton(QStringLiteral("OK"), this), "OKBtn")),
      CancelBtn_(Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn")) {
  setObjectName(QStringLiteral("CreateTableDlg"));
  setWindowTitle(QStringLiteral("Create Table"));
  lblSchema_->setBuddy(cbbSchema_);
  // The schema row stays hidden until SetDictionary decides whether to show it.
  lblSchema_->hide();
  cbbSchema_->hide();

  auto* tsColumns = Named(new QWidget(pcTable_), "tsColumns");
  BuildColumnsPage(tsColumns);
  BuildIndexesPage(tsIndexes_);
  pcTable_->addTab(tsColumns, QStringLiteral("Columns"));
  pcTable_->addTab(tsIndexes_, QStringLiteral("Indexes"));

  auto* sqlLayout = new QVBoxLayout(pnlSql_);
  sqlLayout->setContentsMargins(0, 0, 0, 0);
  sqlLayout->addWidget(synSql_);
  // The SQL panel starts hidden, so the form view shows first.
  pnlSql_->hide();

  auto* menu = new QMenu(btnChangeView_);
  pmiViewSQL_ = Named(menu->addAction(QStringLiteral("View SQL")), "pmiViewSQL");
  pmiViewForm_ = Named(menu->addAction(QStringLiteral("View Form")), "pmiViewForm");
  btnChangeView_->setMenu(menu);
  btnChangeView_->setPopupMode(QToolButton::MenuButtonPopup);
  // The button text names the view now shown: ViewSql and ViewForm each set it.
  btnChangeView_->setText(QStringLiteral("View Form"));
  connect(pmiViewSQL_, &QAction::triggered, this, &TCreateTableDlg::ViewSql);
  connect(pmiViewForm_, &QAction::triggered, this, &TCreateTableDlg::ViewForm);
  // The button's own part changes to the other view.
  connect(btnChangeView_, &QToolButton::clicked, this, [this] { pnlSql_->isVisible() ? ViewForm() : ViewSql(); });

  OKBtn_->setDefault(true);
  connect(OKBtn_, &QPushButton::clicked, this, &TCreateTableDlg::Ok);
  connect(CancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
  // textActivated fires only on a user's choice, so setCurrentText in ShowForm does not loop back
  // here. Edits are read first so the mode change applies to the current rows.
  connect(cbbFieldTypeMode_, &QComboBox::textActivated, this, [this](const QString& mode) {
    ReadForm();
    form_->SetFieldTypeMode(S(mode));
    ShowForm();
  });

  auto* top = new QGridLayout;
  top->addWidget(lblSchema_, 0, 0);
  top->addWidget(cbbSchema_, 0, 1);
  auto* nameLabel = Named(new QLabel(QStringLiteral("Table &Name"), this), "lblTableName");
  nameLabel->setBuddy(edtTableName_);
  top->addWidget(nameLabel, 1, 0);
  top->addWidget(edtTableName_, 1, 1);
  auto* modeLabel = Named(new QLabel(QStringLiteral("Field &Type "), this), "lblFieldTypeMode");
  modeLabel->setBuddy(cbbFieldTypeMode_);
  top->addWidget(modeLabel, 1, 2);
  top->addWidget(cbbFieldTypeMode_, 1, 3);
  top->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnChangeView_);
  buttons->addStretch(1);
  buttons->addWidget(OKBtn_);
  buttons->addWidget(CancelBtn_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(pcTable_, 1);
  layout->addWidget(pnlSql_, 1);
  layout->addLayout(buttons);
  // This is the initial size only; the layout still governs resizing.
  resize(644, 388);
}

TCreateTableDlg::~TCreateTableDlg() = default;

void TCreateTableDlg::BuildColumnsPage(QWidget* page) {
  grdColumns_ = NewGrid("grdColumns",
                        {QStringLiteral("Field Name"), QStringLiteral("Data Type"), QStringLiteral("Default "),
                         QStringLiteral("Not Null"), QStringLiteral("Primary Key"), QStringLiteral("Auto Increment")},
                        page);
  // The type list is asked for each time the editor opens and is empty before a form exists.
  grdColumns_->setItemDelegateForColumn(
      colDataType,
      new TChoiceDelegate([this](const QModelIndex&) { return form_ ? ToQStringList(form_->Creator().TypeList()) : QStringList(); },
                          true, grdColumns_));
  // Auto Increment gets no width because the last section stretches to fill.
  for (const auto& [column, width] : {std::pair{colFieldName, 120}, {colDataType, 110}, {colDefault, 70},
                                      {colNotNull, 65}, {colPrimaryKey, 80}})
    grdColumns_->setColumnWidth(column, width);
  // cellChanged also fires when ShowForm sets items; ColumnEdited ignores those through showing_.
  connect(grdColumns_, &QTableWidget::cellChanged, this, &TCreateTableDlg::ColumnEdited);
  btnInsertColumn_ = NewRowButton("btnInsertColumn", "Insert Column", "+", page);
  btnDeleteColumn_ = NewRowButton("btnDeleteColumn", "Delete Column", "-", page);
  connect(btnInsertColumn_, &QToolButton::clicked, this, &TCreateTableDlg::InsertColumn);
  connect(btnDeleteColumn_, &QToolButton::clicked, this, &TCreateTableDlg::DeleteColumn);
  auto* side = new QVBoxLayout;
  side->addWidget(btnInsertColumn_);
  side->addWidget(btnDeleteColumn_);
  side->addStretch(1);
  auto* layout = new QHBoxLayout(page);
  layout->addWidget(grdColumns_, 1);
  layout->addLayout(side);
}

void TCreateTableDlg::BuildIndexesPage(QWidget* page) {
  grdIndexes_ = NewGrid("grdIndexes", {QStringLiteral("Index Name"), QStringLiteral("Columns"), QStringLiteral("Index Type")}, page);
  grdIndexes_->setItemDelegateForColumn(
      colIndexType,
      new TChoiceDelegate([](const QModelIndex&) { return QStringList{Q(std::string(kUniqueIndex)), Q(std::string(kNonUniqueIndex))}; },
                          false, grdIndexes_));
  grdIndexes_->setColumnWidth(colIndexName, 160);
  grdIndexes_->setColumnWidth(colIndexColumns, 240);
  btnInsertIndex_ = NewRowButton("btnInsertIndex", "Insert Column", "+", page);
  btnDeleteIndex_ = NewRowButton("btnDeleteIndex", "Delete Column", "-", page);
  connect(btnInsertIndex_, &QToolButton::clicked, this, &TCreateTableDlg::InsertIndex);
  connect(btnDeleteIndex_, &QToolButton::clicked, this, &TCreateTableDlg::DeleteIndex);
  auto* side = new QVBoxLayout;
  side->addWidget(btnInsertIndex_);
  side->addWidget(btnDeleteIndex_);
  side->addStretch(1);
  auto* layout = new QHBoxLayout(page);
  layout->addWidget(grdIndexes_, 1);
  layout->addLayout(side);
}

void TCreateTableDlg::SetTableCreator(TTableCreator& creator) {
  // Each call replaces the form, which is built on the given creator, and clears created_. The
  // creator must outlive the form.
  form_ = std::make_unique<TCreateTableForm>(creator);
  created_ = false;
  ViewForm();
  cbbFieldTypeMode_->clear();
  // The combo is cleared first so repeated calls do not duplicate the modes.
  cbbFieldTypeMode_->addItems(ToQStringList(form_->FieldTypeModes()));
  // Columns the kind cannot create are not offered.
  grdColumns_->setColumnHidden(colAutoIncrement, !creator.SupportsAutoIncrement());
  pcTable_->setTabVisible(pcTable_->indexOf(tsIndexes_), creator.SupportsIndexes());
  ShowForm();
}

void TCreateTableDlg::SetDictionary(TDBDictionary& dictionary) {
  // ChooseSchema decides visibility, names and selection. The form receives the selected schema
  // only if it already exists.
  const TSchemaChoice choice = ChooseSchema(dictionary);
  lblSchema_->setVisible(choice.Visible);
  cbbSchema_->setVisible(choice.Visible);
  cbbSchema_->clear();
  cbbSchema_->addItems(ToQStringList(choice.Names));
  cbbSchema_->setCurrentText(Q(choice.Selected));
  if (form_) form_->Schema = choice.Selected;
}

void TCreateTableDlg::SetTableName(const std::string& name) {
  // This dereferences form_, so SetTableCreator must have run.
  form_->TableName = name;
  edtTableName_->setText(Q(name));
}

// The name is returned trimmed, e.g. "  orders " gives "orders", while ReadForm stores the
// untrimmed text in the form.
std::string TCreateTableDlg::GetTableName() const { return S(edtTableName_->text().trimmed()); }

void TCreateTableDlg::FillColumns(const TNameValueList& fields) {
  form_->FillColumns(fields);
  ShowForm();
}

void TCreateTableDlg::FillFromTableInfo(const TTableInfo& info) {
  form_->FillFromTableInfo(info);
  ShowForm();
}

void TCreateTableDlg::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  // Read-only mode hides the row buttons and Cancel, disables the combos and blocks grid editing.
  // The closing ShowForm rebuilds every item as non-editable.
  for (QToolButton* button : {btnInsertColumn_, btnDeleteColumn_, btnInsertIndex_, btnDeleteIndex_}) button->setVisible(!readOnly);
  edtTableName_->setReadOnly(readOnly);
  cbbFieldTypeMode_->setEnabled(!readOnly);
  cbbSchema_->setEnabled(!readOnly);
  const auto triggers = readOnly ? QAbstractItemView::NoEditTriggers : QAbstractItemView::AllEditTriggers;
  grdColumns_->setEditTriggers(triggers);
  grdIndexes_->setEditTriggers(triggers);
  CancelBtn_->setVisible(!readOnly);
  ShowForm();
}

// The creator is set first because it creates form_, which the next steps fill. Since exec()
// blocks, the outcome pairs created_ with the edit box's name even when cancelled.
TCreateTableOutcome TCreateTableDlg::ShowModal(const TCreateTableProposal& proposal) {
  SetTableCreator(proposal.Creator);
  SetDictionary(proposal.Dictionary);
  SetTableName(proposal.TableName);
  FillColumns(proposal.Fields);
  pcTable_->setCurrentIndex(0);
  edtTableName_->setFocus();
  exec();
  return {created_, GetTableName()};
}

void TCreateTableDlg::ShowForm() {
  if (!form_) return;
  // showing_ stays true while items are replaced, so the cellChanged signals this causes are
  // ignored.
  showing_ = true;
  const bool editable = !readOnly_;
  edtTableName_->setText(Q(form_->TableName));
  cbbFieldTypeMode_->setCurrentText(Q(form_->FieldTypeMode()));
  // setRowCount truncates or extends the grid to the form's row count, and then every cell gets a
  // fresh item.
  grdColumns_->setRowCount(static_cast<int>(form_->Columns.size()));
  for (int row = 0; row < grdColumns_->rowCount(); ++row) {
    const TColumnRow& column = form_->Columns[static_cast<size_t>(row)];
    grdColumns_->setItem(row, colFieldName, TextItem(column.FieldName, editable));
    grdColumns_->setItem(row, colDataType, TextItem(column.DataType, editable));
    grdColumns_->setItem(row, colDefault, TextItem(column.DefaultValue, editable));
    grdColumns_->setItem(row, colNotNull, CheckItem(column.NotNull, editable));
    grdColumns_->setItem(row, colPrimaryKey, CheckItem(column.PrimaryKey, editable));
    grdColumns_->setItem(row, colAutoIncrement, CheckItem(column.AutoIncrement, editable));
  }
  grdIndexes_->setRowCount(static_cast<int>(form_->Indexes.size()));
  for (int row = 0; row < grdIndexes_->rowCount(); ++row) {
    const TIndexRow& index = form_->Indexes[static_cast<size_t>(row)];
    grdIndexes_->setItem(row, colIndexName, TextItem(index.IndexName, editable));
    grdIndexes_->setItem(row, colIndexColumns, TextItem(index.Columns, editable));
    grdIndexes_->setItem(row, colIndexType, TextItem(index.IndexType, editable));
  }
  showing_ = false;
}

void TCreateTableDlg::ReadForm() {
  if (!form_) return;
  // A hidden schema combo is not read, so the form keeps the schema SetDictionary gave it.
  if (cbbSchema_->isVisible()) form_->Schema = S(cbbSchema_->currentText());
  form_->TableName = S(edtTableName_->text());
  for (int row = 0; row < grdColumns_->rowCount(); ++row) {
    // at() throws if the grid has more rows than the form. Rows change only through the form and
    // ShowForm, which keeps the counts equal.
    TColumnRow& column = form_->Columns.at(static_cast<size_t>(row));
    column.FieldName = Text(grdColumns_, row, colFieldName);
    column.DataType = Text(grdColumns_, row, colDataType);
    column.DefaultValue = Text(grdColumns_, row, colDefault);
    column.NotNull = Checked(grdColumns_, row, colNotNull);
    column.PrimaryKey = Checked(grdColumns_, row, colPrimaryKey);
    column.AutoIncrement = Checked(grdColumns_, row, colAutoIncrement);
  }
  for (int row = 0; row < grdIndexes_->rowCount(); ++row) {
    TIndexRow& index = form_->Indexes.at(static_cast<size_t>(row));
    index.IndexName = Text(grdIndexes_, row, colIndexName);
    index.Columns = Text(grdIndexes_, row, colIndexColumns);
    index.IndexType = Text(grdIndexes_, row, colIndexType);
  }
}

int TCreateTableDlg::SelectedRow(QTableWidget* grid) const {
  // This returns -1 when nothing is selected, otherwise the first selected row.
  const QModelIndexList rows = grid->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.constFirst().row();
}

void TCreateTableDlg::ColumnEdited(int row, int column) {
  // Only Not Null edits act at once, because SetNotNull may change other cells of the form. Other
  // edits wait for the next ReadForm.
  if (showing_ || column != colNotNull) return;
  ReadForm();
  form_->SetNotNull(static_cast<size_t>(row), Checked(grdColumns_, row, colNotNull));
  ShowForm();
}

void TCreateTableDlg::InsertColumn() {
  ReadForm();
  // The form receives the selected row or -1 and returns the new row's index. That row is selected
  // after ShowForm rebuilds the grid.
  const int row = static_cast<int>(form_->InsertColumn(SelectedRow(grdColumns_)));
  ShowForm();
  grdColumns_->selectRow(row);
  grdColumns_->setCurrentCell(row, colFieldName);
}

void TCreateTableDlg::DeleteColumn() {
  ReadForm();
  // A non-empty message means the form refused the delete, so it is warned about and the grid is
  // left as it was.
  if (const std::string message = form_->DeleteColumn(SelectedRow(grdColumns_)); !message.empty()) return Warn(Q(message));
  ShowForm();
}

void TCreateTableDlg::InsertIndex() {
  ReadForm();
  const int row = static_cast<int>(form_->InsertIndex(SelectedRow(grdIndexes_)));
  ShowForm();
  grdIndexes_->selectRow(row);
  grdIndexes_->setCurrentCell(row, colIndexName);
}

void TCreateTableDlg::DeleteIndex() {
  ReadForm();
  if (const std::string message = form_->DeleteIndex(SelectedRow(grdIndexes_)); !message.empty()) return Warn(Q(message));
  ShowForm();
}

void TCreateTableDlg::ViewSql() {
  if (!form_) return;
  ReadForm();
  // PreviewSql may throw; the warning is then shown and the form view stays.
  try {
    synSql_->SetSql(Q(form_->PreviewSql()));
  } catch (const std::exception& error) {
    return Warn(QString::fromUtf8(error.what()));
  }
  pcTable_->hide();
  pnlSql_->show();
  btnChangeView_->setText(QStringLiteral("View SQL"));
}

void TCreateTableDlg::ViewForm() {
  pnlSql_->hide();
  pcTable_->show();
  btnChangeView_->setText(QStringLiteral("View Form"));
}

void TCreateTableDlg::Ok() {
  // Read-only OK closes without checks and leaves created_ false.
  if (readOnly_) return accept();
  ReadForm();
  const TFormProblem problem = form_->Check();
  if (!problem.Message.empty()) {
    ShowForm();  // a refused primary key is unticked
    ViewForm();
    Warn(Q(problem.Message));
    using TPlace = TFormProblem::TPlace;
    if (problem.Place == TPlace::TableName) {
      edtTableName_->setFocus();
    } else {
      const bool indexes = problem.Place == TPlace::Indexes;
      QTableWidget* grid = indexes ? grdIndexes_ : grdColumns_;
      // Index 1 is the Indexes tab because it was added second.
      pcTable_->setCurrentIndex(indexes ? 1 : 0);
      // A row of -1 only focuses the grid.
      if (problem.Row >= 0) grid->selectRow(problem.Row);
      grid->setFocus();
    }
    return;
  }
  std::string sql;
  try {
    // CreateTable returns the SQL it ran, which is shown after success.
    sql = form_->CreateTable();
  } catch (const std::exception& error) {
    // The table stays open for another try; a table whose index failed stays created.
    TSqlMessageForm(QString::fromUtf8(error.what()), Q(form_->PreviewSql()), true, this).exec();
    return;
  }
  // created_ is set only after creation succeeds, so Cancel or a failure leaves it false.
  created_ = true;
  TSqlMessageForm(Q(std::string(kTableCreatedMessage)), Q(sql), false, this).exec();
  accept();
}

void TCreateTableDlg::Warn(const QString& text) { QMessageBox::warning(this, QStringLiteral("Create Table"), text); }

// The creator is declared before the dialog, so the dialog and its form, which use the creator,
// are destroyed first.
void ShowTableStruct(TDBObjectFactory& database, const std::string& table, QWidget* parent) {
  const std::unique_ptr<TTableCreator> creator = database.CreateTableCreator();
  TDBDictionary& dictionary = database.GetDictionary();
  TCreateTableDlg dialog(parent);
  dialog.SetTableCreator(*creator);
  dialog.SetDictionary(dictionary);
  // The structure is read from the dictionary's current schema, and the dialog is then made
  // read-only.
  dialog.FillFromTableInfo(dictionary.GetTableInfo(dictionary.CurrentSchema(), table));
  dialog.SetReadOnly(true);
  dialog.exec();
}

}  // namespace pentra
