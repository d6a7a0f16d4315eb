/*
 * The query window: an SQL editor above a stacked panel that shows either the result grid or a
 * message memo, with a vertical toolbar, a record navigator and a status line. RunSql substitutes
 * defined values, asks for macros and hands the text to TSqlExecution. The execution's callbacks
 * are queued onto this object's thread and land in ShowProgress and Finished. runNumber_ ties a
 * background row count to the run that started it. transactionOpen_ marks a transaction the text
 * left open, so that closing the window can commit it or roll it back.
 */
#include "ui/sql/SqlForm.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QCloseEvent>
#include <QMessageBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStringDecoder>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/Error.h"
#include "db/DBObjectFactory.h"
#include "db/SqliteConnection.h"
#include "sqlrun/SqlExecution.h"
#include "sqlrun/SqlMruList.h"
#include "sqlrun/SqlRunTexts.h"
#include "ui/common/Icons.h"
#include "ui/widgets/CodeEditor.h"
#include "ui/sql/PanDBGrid.h"
#include "ui/sql/SqlResultModel.h"
#include "ui/widgets/FileEdit.h"

namespace pentra {

namespace {

// Passed through QtFileFilter before it reaches a dialog.
const QString kSqlFilter = QStringLiteral("Sql file (*.sql)|*.sql");
const QString kSqlExtension = QStringLiteral("sql");

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Unlike the grid's helper of the same name, this one does not add the action to the widget; the
// toolbars add the actions they show.
QAction* NewAction(QWidget* parent, const char* name, const QString& caption, const QString& hint, const QIcon& icon) {
  auto* action = new QAction(icon, caption, parent);
  action->setObjectName(QString::fromLatin1(name));
  action->setToolTip(hint);
  action->setStatusTip(hint);
  return action;
}

// The desktop theme's icon, else the style's own.
QIcon ThemeIcon(QWidget* widget, const char* theme, QStyle::StandardPixmap fallback) {
  return QIcon::fromTheme(QString::fromLatin1(theme), widget->style()->standardIcon(fallback));
}

// The value of a macro; nothing when the user cancels.
std::optional<std::string> AskValue(QWidget* parent, const QString& prompt) {
  bool ok = false;
  // ok is false only on cancel, so an empty value that the user accepts is still a value.
  const QString value = QInputDialog::getText(parent, QString::fromLatin1(kSetValueCaption), prompt, QLineEdit::Normal, {}, &ok);
  if (!ok) return std::nullopt;
  return value.toStdString();
}

}  // namespace

TSqlForm::TSqlForm(TDBObjectFactory& factory, TRegistryStore* store, QWidget* parent)
    : QWidget(parent),
      factory_(factory),
      store_(store),
      helper_(factory.CreateDBHelper()),
      execution_(std::make_unique<TSqlExecution>(factory.GetConnection())) {
  setObjectName(QStringLiteral("SqlForm"));
  setWindowTitle(QStringLiteral("Query"));
  // BuildPanels must run before BuildToolBar, because the toolbar is inserted into the layout
  // BuildPanels creates and its actions connect to edtSql_. execution_ must exist before either,
  // since the result model is built over it.
  BuildPanels();
  BuildToolBar();
  // Sets the first enabled state of Run, Open and Stop.
  SetRunning(false);
}

TSqlForm::~TSqlForm() {
  // The worker stops and ends before the grid and its model go.
  execution_.reset();
}

void TSqlForm::closeEvent(QCloseEvent* event) {
  // The window closes only if the text is saved or discarded and any open transaction is ended.
  // The text is asked about first, and a false from either step keeps the window open.
  if (!SaveOrDiscardText() || !EndOpenTransaction()) {
    event->ignore();
    return;
  }
  // The model stops fetching and the execution is told to cancel before the close goes on.
  model_->StopFetching();
  execution_->Cancel();
  QWidget::closeEvent(event);
}

bool TSqlForm::SaveOrDiscardText() {
  // Unmodified text, or text of only blanks, needs no question.
  if (!edtSql_->isModified() || edtSql_->text().trimmed().isEmpty()) return true;
  const auto answer = QMessageBox::question(this, windowTitle(), QStringLiteral("The SQL text has changes that are not saved.\n\nSave them?"),
                                            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  if (answer == QMessageBox::Cancel) return false;
  // Save opens the save dialog; cancelling that dialog or a failed write returns false, like
  // Cancel.
  return answer == QMessageBox::Discard || ChooseAndSave();
}

bool TSqlForm::EndOpenTransaction() {
  TSqliteConnection& connection = factory_.GetConnection();
  // There is no question when this window left no transaction open, when a run is still going, or
  // when the connection is no longer in a transaction.
  if (!transactionOpen_ || running_ || !connection.InTransaction()) return true;
  const auto answer = QMessageBox::question(
      this, windowTitle(), QStringLiteral("The transaction this window began is still open.\n\nCommit its changes?"),
      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
  if (answer == QMessageBox::Cancel) return false;
  try {
    // Yes commits and No rolls back. A failure shows the error and keeps the window open with
    // transactionOpen_ still set.
    connection.ExecSql(answer == QMessageBox::Yes ? "commit" : "rollback");
  } catch (const std::exception& error) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(error.what()));
    return false;
  }
  transactionOpen_ = false;
  return true;
}

void TSqlForm::BuildToolBar() {
  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("tlbSql"));
  bar->setOrientation(Qt::Vertical);
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  actLoad_ = NewAction(this, "actLoad", QStringLiteral("Open"), QStringLiteral("Open Sql File"),
                       ThemeIcon(this, "document-open", QStyle::SP_DialogOpenButton));
  actSave_ = NewAction(this, "actSave", QStringLiteral("Save"), QStringLiteral("Save Sql"),
                       ThemeIcon(this, "document-save", QStyle::SP_DialogSaveButton));
  actClear_ = NewAction(this, "actClear", QStringLiteral("Clear"), QStringLiteral("Clear Text"),
                        ThemeIcon(this, "edit-clear", QStyle::SP_DialogResetButton));
  actRun_ = NewAction(this, "actRunSql", QStringLiteral("Run"), QStringLiteral("Execute"),
                      ThemeIcon(this, "media-playback-start", QStyle::SP_MediaPlay));
  actBreak_ = NewAction(this, "actBreak", QStringLiteral("Stop Execute"), QStringLiteral("Stop Fetch"),
                        ThemeIcon(this, "media-playback-stop", QStyle::SP_MediaStop));
  actWrap_ = NewAction(this, "actWrap", QStringLiteral("Word Wrap"), QStringLiteral("Word Wrap"),
                       ProgramIcon("format-text-wrap", "wrap"));
  actWrap_->setCheckable(true);
  // F8 and F5 both run the text. Because the action is also added to the form, the shortcut works
  // while focus is anywhere inside it.
  actRun_->setShortcuts({QKeySequence(Qt::Key_F8), QKeySequence(Qt::Key_F5)});
  actRun_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  actRun_->setToolTip(QStringLiteral("Execute (F8, F5)"));
  addAction(actRun_);

  const auto addButton = [bar](QAction* action, const char* name) {
    bar->addAction(action);
    // Each toolbar button gets an object name of its own, apart from its action's.
    bar->widgetForAction(action)->setObjectName(QString::fromLatin1(name));
  };
  addButton(actLoad_, "tbLoad");
  addButton(actSave_, "tbSave");
  addButton(actClear_, "tbClear");
  bar->addSeparator();
  addButton(actRun_, "tbRun");
  addButton(actBreak_, "tbBreak");
  bar->addSeparator();
  addButton(actWrap_, "btnWrap");
  // layout() is the horizontal layout BuildPanels set, so the toolbar goes in front of the editor
  // and the panels.
  static_cast<QBoxLayout*>(layout())->insertWidget(0, bar);

  connect(actLoad_, &QAction::triggered, this, &TSqlForm::ChooseAndLoad);
  connect(actSave_, &QAction::triggered, this, &TSqlForm::ChooseAndSave);
  // Clear empties the editor without asking about unsaved text.
  connect(actClear_, &QAction::triggered, edtSql_, &QsciScintilla::clear);
  connect(actRun_, &QAction::triggered, this, &TSqlForm::RunSql);
  connect(actBreak_, &QAction::triggered, this, &TSqlForm::StopExecute);
  connect(actWrap_, &QAction::toggled, this, [this](bool wrap) {
    edtSql_->setWrapMode(wrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
  });
}

void TSqlForm::BuildPanels() {
  edtSql_ = NewCodeEditor(TCodeLanguage::Sql, this);
  edtSql_->setObjectName(QStringLiteral("edtSql"));
  // A custom menu replaces the editor's own, and each item's enabled state is set when the menu
  // opens.
  edtSql_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(edtSql_, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Cut"), edtSql_, &QsciScintilla::cut)->setEnabled(edtSql_->hasSelectedText());
    menu.addAction(QStringLiteral("Copy"), edtSql_, &QsciScintilla::copy)->setEnabled(edtSql_->hasSelectedText());
    menu.addAction(QStringLiteral("Paste"), edtSql_, &QsciScintilla::paste);
    menu.addAction(QStringLiteral("Undo"), edtSql_, &QsciScintilla::undo)->setEnabled(edtSql_->isUndoAvailable());
    menu.addAction(QStringLiteral("Select All"), edtSql_, [this] { edtSql_->selectAll(); });
    menu.exec(edtSql_->mapToGlobal(position));
  });

  model_ = new TSqlResultModel(*execution_, this);
  SqlGrid_ = new TPanDBGrid(this);
  SqlGrid_->SetResultModel(model_);
  connect(model_, &TSqlResultModel::FetchingChanged, this, &TSqlForm::UpdateStopAction);
  connect(model_, &TSqlResultModel::FetchFailed, this, [this](const QString& message) { ShowStatus(message, true); });

  auto* navigator = new QToolBar(this);
  navigator->setObjectName(QStringLiteral("navSql"));
  navigator->setIconSize(QSize(16, 16));
  const auto addMove = [this, navigator](const char* name, const QString& hint, QStyle::StandardPixmap icon,
                                         std::function<int()> row) {
    // Each button works out its target row when clicked and passes it to MoveTo; Last's -1 means
    // that every row is fetched first.
    QAction* move = navigator->addAction(style()->standardIcon(icon), hint, this, [this, row] { MoveTo(row()); });
    move->setObjectName(QString::fromLatin1(name));
  };
  addMove("actFirst", QStringLiteral("First record"), QStyle::SP_MediaSkipBackward, [] { return 0; });
  addMove("actPrior", QStringLiteral("Prior record"), QStyle::SP_MediaSeekBackward,
          [this] { return SqlGrid_->currentIndex().row() - 1; });
  addMove("actNext", QStringLiteral("Next record"), QStyle::SP_MediaSeekForward,
          [this] { return SqlGrid_->currentIndex().row() + 1; });
  addMove("actLast", QStringLiteral("Last record"), QStyle::SP_MediaSkipForward, [] { return -1; });
  navigator->addSeparator();
  actPost_ = navigator->addAction(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Post Edit"), this,
                                  &TSqlForm::PostEdits);
  actPost_->setObjectName(QStringLiteral("actPost"));
  actCancelEdits_ = navigator->addAction(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancel Edit"),
                                         model_, &TSqlResultModel::CancelEdits);
  actCancelEdits_->setObjectName(QStringLiteral("actCancelEdits"));
  // Post and Cancel stay disabled until the model reports pending edits.
  for (QAction* action : {actPost_, actCancelEdits_}) action->setEnabled(false);
  connect(model_, &TSqlResultModel::PendingEditsChanged, this, [this](bool pending) {
    actPost_->setEnabled(pending);
    actCancelEdits_->setEnabled(pending);
  });

  pnlGrid_ = new QWidget(this);
  pnlGrid_->setObjectName(QStringLiteral("pnlGrid"));
  auto* gridLayout = new QVBoxLayout(pnlGrid_);
  gridLayout->setContentsMargins(0, 0, 0, 0);
  gridLayout->setSpacing(0);
  lblWarning_ = new QLabel(pnlGrid_);
  lblWarning_->setObjectName(QStringLiteral("lblWarning"));
  lblWarning_->setStyleSheet(QStringLiteral("color: red;"));
  lblWarning_->setWordWrap(true);
  lblWarning_->hide();
  gridLayout->addWidget(navigator);
  gridLayout->addWidget(lblWarning_);
  gridLayout->addWidget(SqlGrid_);

  pnlInfo_ = new QWidget(this);
  pnlInfo_->setObjectName(QStringLiteral("pnlInfo"));
  memInfo_ = new QTextEdit(pnlInfo_);
  memInfo_->setObjectName(QStringLiteral("memInfo"));
  memInfo_->setReadOnly(true);
  auto* infoLayout = new QVBoxLayout(pnlInfo_);
  infoLayout->setContentsMargins(0, 0, 0, 0);
  infoLayout->addWidget(memInfo_);

  panels_ = new QStackedWidget(this);
  panels_->addWidget(pnlGrid_);
  panels_->addWidget(pnlInfo_);
  // The memo panel shows first, until a run shows a grid.
  panels_->setCurrentWidget(pnlInfo_);

  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->setObjectName(QStringLiteral("splSql"));
  splitter_->addWidget(edtSql_);
  splitter_->addWidget(panels_);
  // Of any extra height, the editor gets two parts and the results three.
  splitter_->setStretchFactor(0, 2);
  splitter_->setStretchFactor(1, 3);
  splitter_->setChildrenCollapsible(false);

  auto* statusBar = new QStatusBar(this);
  statusBar->setObjectName(QStringLiteral("SqlStatusBar"));
  statusBar->setSizeGripEnabled(false);
  pnlStatus_ = new QLabel(statusBar);
  pnlStatus_->setObjectName(QStringLiteral("pnlStatus"));
  statusBar->addWidget(pnlStatus_, 1);

  auto* right = new QVBoxLayout;
  right->setContentsMargins(0, 0, 0, 0);
  right->setSpacing(0);
  right->addWidget(splitter_, 1);
  right->addWidget(statusBar);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(right, 1);
}

void TSqlForm::SetSqlText(const QString& text) {
  edtSql_->setText(text);
  // Clearing the modified flag keeps text set in code from prompting for a save on close.
  edtSql_->setModified(false);
}

QString TSqlForm::SqlText() const { return edtSql_->text(); }

QString TSqlForm::StatusText() const { return pnlStatus_->text(); }

bool TSqlForm::GridShown() const { return panels_->currentWidget() == pnlGrid_; }

void TSqlForm::SetRunning(bool running) {
  running_ = running;
  actRun_->setEnabled(!running);
  actLoad_->setEnabled(!running);
  edtSql_->viewport()->setCursor(running ? Qt::WaitCursor : Qt::IBeamCursor);
  UpdateStopAction();
}

// Stop is enabled while a statement runs, while a count runs, or while the model fetches; the
// model's FetchingChanged signal also calls this.
void TSqlForm::UpdateStopAction() { actBreak_->setEnabled(running_ || counting_ || model_->Fetching()); }

void TSqlForm::ShowStatus(const QString& text, bool error) {
  pnlStatus_->setStyleSheet(error ? QStringLiteral("color: red;") : QString());
  pnlStatus_->setText(text);
}

void TSqlForm::ShowWarning(const QString& text) {
  lblWarning_->setText(text);
  lblWarning_->setVisible(!text.isEmpty());
}

void TSqlForm::PostEdits() {
  // A cell still being edited is committed first, so its value is among the edits posted.
  SqlGrid_->CommitEdit();
  model_->PostEdits([this](const QString& error, size_t written) {
    // An empty error shows the affected-rows text for the count written, in the normal colour; any
    // other error shows in red.
    ShowStatus(error.isEmpty() ? Q(AffectedText(static_cast<int64_t>(written))) : error, !error.isEmpty());
  });
}

void TSqlForm::ShowMemo(const std::vector<TMemoLine>& lines) {
  memInfo_->clear();
  for (const TMemoLine& line : lines) {
    // The colour is set before append, so each appended line takes its own colour.
    memInfo_->setTextColor(line.error ? Qt::red : palette().color(QPalette::Text));
    memInfo_->append(Q(line.text));
  }
  panels_->setCurrentWidget(pnlInfo_);
}

void TSqlForm::RunSql() {
  if (running_) return;
  const QString selected = edtSql_->selectedText();
  // Selected text runs instead of the whole editor. Defined values are substituted before macros
  // are looked for, so a macro inside a substituted value is asked for too.
  std::string text = parser_.Substitute((selected.isEmpty() ? edtSql_->text() : selected).toStdString());
  std::map<std::string, std::string> values;
  for (const std::string& name : TDefinedValuesParser::Macros(text)) {
    std::optional<std::string> value = AskValue(this, Q(MacroPrompt(name)));
    // Cancelling any macro prompt stops the run before anything executes, and the memo names that
    // macro.
    if (!value) {
      ShowMemo({{MacroCancelledText(name), true}});
      return;
    }
    values[name] = std::move(*value);
  }
  if (!values.empty()) text = TDefinedValuesParser::ReplaceMacros(text, values);

  ++runNumber_;
  counting_ = false;
  ShowStatus(QString());
  ShowWarning(QString());
  model_->Clear();
  ShowMemo({{kExecutingText}});
  SetRunning(true);
  // The helper decides whether a row count may be made for this text.
  const bool countAllowed = helper_->CanCountRows(factory_.GetConnection(), text);
  execution_->Run(
      std::move(text), countAllowed,
      [this](int64_t total) { QMetaObject::invokeMethod(this, [this, total] { ShowProgress(total); }, Qt::QueuedConnection); },
      [this](TSqlRunResult result) {
        QMetaObject::invokeMethod(this, [this, result = std::move(result)] { Finished(result); }, Qt::QueuedConnection);
      });
}

void TSqlForm::ShowProgress(int64_t total) {
  // Progress that arrives after Finished has reset running_ is dropped.
  if (running_) ShowMemo({{ExecutingText(total)}});
}

void TSqlForm::Finished(const TSqlRunResult& result) {
  // For the flag below: a text that begins a transaction and leaves it open sets it. A later run
  // that leaves none keeps the flag only while the connection is still in a transaction, so a
  // later COMMIT clears it.
  const TSqlRunView view = RunView(result);
  // A COMMIT or ROLLBACK run later ends it; a transaction the text began and left open is
  // this window's to end.
  transactionOpen_ = result.transaction == TScriptTransaction::LeftOpen ||
                     (transactionOpen_ && factory_.GetConnection().InTransaction());
  if (view.showGrid) {
    model_->Reset(result);
    SqlGrid_->FitColumns();
    panels_->setCurrentWidget(pnlGrid_);
    // The first cell of a non-empty result becomes current.
    if (model_->rowCount() > 0) SqlGrid_->setCurrentIndex(model_->index(0, 0));
  } else {
    ShowMemo(view.memo);
  }
  ShowStatus(Q(view.status));
  ShowWarning(Q(view.warning));
  // Running ends before the count starts, so Run is enabled again while counting, and Stop stays
  // on through counting_.
  SetRunning(false);
  if (view.showGrid && result.countRecords) {
    counting_ = true;
    UpdateStopAction();
    const int64_t milliseconds = result.milliseconds;
    // A newer run changes runNumber_, and the count from the older run is then dropped.
    const unsigned run = runNumber_;
    execution_->Count([this, milliseconds, run](std::optional<int64_t> count) {
      QMetaObject::invokeMethod(this, [this, count, milliseconds, run] {
        if (run == runNumber_) ShowRecordCount(count, milliseconds);
      }, Qt::QueuedConnection);
    });
  }
  emit RunFinished();
}

void TSqlForm::ShowRecordCount(std::optional<int64_t> count, int64_t milliseconds) {
  counting_ = false;
  UpdateStopAction();
  // An empty count leaves the status that Finished set; counting_ is cleared either way.
  if (count) ShowStatus(Q(ResultStatusText(&*count, milliseconds)));
}

void TSqlForm::StopExecute() {
  model_->StopFetching();
  execution_->Stop();
}

void TSqlForm::MoveTo(int row) {
  const auto move = [this](int target) {
    if (model_->rowCount() == 0) return;
    // Rows past either end are clamped, so row 7 in a 5-row result goes to row 4; the column
    // stays, or is 0 when no cell is current.
    target = std::clamp(target, 0, model_->rowCount() - 1);
    SqlGrid_->setCurrentIndex(model_->index(target, std::max(SqlGrid_->currentIndex().column(), 0)));
  };
  // The last record is the result's last: every row is fetched first.
  if (row < 0)
    model_->FetchAll([move, this] { move(model_->rowCount() - 1); });
  else
    move(row);
}

void TSqlForm::LoadFile(const QString& fileName) {
  QFile file(fileName);
  // Failures are thrown as Error for the caller to show; ChooseAndLoad shows them in a message
  // box.
  if (!file.open(QIODevice::ReadOnly)) throw Error("Cannot read " + fileName.toStdString() + ": " + file.errorString().toStdString());
  // Bytes that are not UTF-8 would turn into other characters without a word.
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder.decode(file.readAll());
  // On a decoding error the editor keeps its text.
  if (decoder.hasError()) throw Error("Cannot read " + fileName.toStdString() + ": it is not UTF-8 text. Save it as UTF-8.");
  edtSql_->setText(text);
  edtSql_->setModified(false);
  // The file goes into the MRU list only when a store was given.
  if (store_) TSqlMruList(*store_).Add(fileName.toStdString());
}

void TSqlForm::SaveFile(const QString& fileName) {
  QFile file(fileName);
  // Open, write and flush must all succeed; otherwise the error is thrown with the file's error
  // text, and the modified flag stays set.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(edtSql_->text().toUtf8()) < 0 || !file.flush())
    throw Error("Cannot write " + fileName.toStdString() + ": " + file.errorString().toStdString());
  file.close();
  edtSql_->setModified(false);
  if (store_) TSqlMruList(*store_).Add(fileName.toStdString());
}

void TSqlForm::ChooseAndLoad() {
  QFileDialog dialog(this, QStringLiteral("Open Sql File"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QtFileFilter(kSqlFilter));
  dialog.setDefaultSuffix(kSqlExtension);
  // A cancelled dialog leaves the editor unchanged.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  try {
    LoadFile(dialog.selectedFiles().constFirst());
  } catch (const std::exception& error) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(error.what()));
  }
}

bool TSqlForm::ChooseAndSave() {
  // Empty text counts as saved: no dialog opens, and true lets a close go on.
  if (edtSql_->text().isEmpty()) return true;
  QFileDialog dialog(this, QStringLiteral("Save Sql"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(QtFileFilter(kSqlFilter));
  dialog.setDefaultSuffix(kSqlExtension);
  // A false on cancel lets SaveOrDiscardText keep the window open.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  const QString fileName = dialog.selectedFiles().constFirst();
  try {
    SaveFile(fileName);
    QMessageBox::information(this, windowTitle(), Q(SqlFileSavedText(fileName.toStdString())));
    return true;
  } catch (const std::exception& error) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(error.what()));
    return false;
  }
}

}  // namespace pentra
