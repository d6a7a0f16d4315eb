/*
 * Implements the Task Scheduler dialog: a table of task rows from TTaskList beside a column of
 * command buttons. The form owns one TTaskScheduler built on the crontab program, and a TTaskList
 * that uses it. Each command either opens the task wizard or runs through Try, and each ends in
 * Refresh, which rereads the crontab and rebuilds the table. Cron is checked once in the
 * constructor. canSchedule_ then decides which buttons are enabled and whether Refresh reads the
 * crontab at all.
 */
#include "ui/automation/TaskSchedulerForm.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "automation/CronService.h"
#include "automation/TaskDraft.h"
#include "automation/TaskList.h"
#include "automation/TaskScheduler.h"
#include "automation/WatchTask.h"
#include "ui/automation/NewTaskWizard.h"

namespace pentra {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// autoDefault is off so that pressing Enter in the dialog does not press a command button.
QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// list_ is built from *scheduler_, so scheduler_ must be constructed first; member order in the
// header sets that.
TTaskSchedulerForm::TTaskSchedulerForm(TTaskSetup setup, QWidget* parent)
    : QDialog(parent),
      setup_(std::move(setup)),
      scheduler_(std::make_unique<TTaskScheduler>(TCronTab(setup_.crontabProgram))),
      list_(std::make_unique<TTaskList>(*scheduler_)),
      lblCronState_(new QLabel(this)),
      tblTasks_(new QTableWidget(0, 4, this)),
      btnNew_(Button("btnNew", "&New...", this)),
      btnWatchFolder_(Button("btnWatchFolder", "&Watch Folder...", this)),
      btnEdit_(Button("btnEdit", "&Edit...", this)),
      btnDelete_(Button("btnDelete", "&Delete", this)),
      btnRunNow_(Button("btnRunNow", "&Run Now", this)),
      btnRefresh_(Button("btnRefresh", "Re&fresh", this)) {
  setObjectName(QStringLiteral("TaskSchedulerForm"));
  setWindowTitle(QStringLiteral("Task Scheduler"));

  lblCronState_->setObjectName(QStringLiteral("lblCronState"));
  lblCronState_->setWordWrap(true);
  lblCronState_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblCronState_->setStyleSheet(
      QStringLiteral("QLabel { background: #fff4ce; border: 1px solid #e0c060; padding: 6px; color: #4a3b00; }"));

  tblTasks_->setObjectName(QStringLiteral("tblTasks"));
  tblTasks_->setHorizontalHeaderLabels(
      {QStringLiteral("Name"), QStringLiteral("Schedule"), QStringLiteral("Next Run"), QStringLiteral("Command")});
  tblTasks_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tblTasks_->setSelectionMode(QAbstractItemView::SingleSelection);
  tblTasks_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tblTasks_->verticalHeader()->hide();
  tblTasks_->horizontalHeader()->setStretchLastSection(true);
  tblTasks_->setWordWrap(false);

  auto* commands = new QVBoxLayout;
  for (QPushButton* button : {btnNew_, btnWatchFolder_, btnEdit_, btnDelete_, btnRunNow_, btnRefresh_})
    commands->addWidget(button);
  commands->addStretch();
  auto* body = new QHBoxLayout;
  body->addWidget(tblTasks_, 1);
  body->addLayout(commands);
  auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
  close->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("btnClose"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblCronState_);
  layout->addLayout(body, 1);
  layout->addWidget(close);

  // A lambda is used because clicked carries a bool that does not fit NewTask's QString parameter.
  connect(btnNew_, &QPushButton::clicked, this, [this] { NewTask(); });
  connect(btnWatchFolder_, &QPushButton::clicked, this, &TTaskSchedulerForm::WatchFolder);
  connect(btnEdit_, &QPushButton::clicked, this, &TTaskSchedulerForm::EditTask);
  connect(btnDelete_, &QPushButton::clicked, this, &TTaskSchedulerForm::DeleteTask);
  connect(btnRunNow_, &QPushButton::clicked, this, &TTaskSchedulerForm::RunTask);
  connect(btnRefresh_, &QPushButton::clicked, this, &TTaskSchedulerForm::Refresh);
  connect(tblTasks_, &QTableWidget::itemSelectionChanged, this, &TTaskSchedulerForm::UpdateButtons);
  // Double-clicking a cell edits its task; EditTask ignores the row and column and reads the
  // selection instead.
  connect(tblTasks_, &QTableWidget::cellDoubleClicked, this, &TTaskSchedulerForm::EditTask);
  connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // canSchedule_ depends only on HasCrontab; whatever else the check reports reaches the user only
  // through the cron state message.
  const TCronServiceState cron = CheckCronService(setup_.crontabProgram, setup_.procFolder);
  canSchedule_ = cron.HasCrontab;
  cronState_ = Text(cron.Message());
  resize(860, 380);
  // Fills the table, the banner and the button states for the first time.
  Refresh();
}

TTaskSchedulerForm::~TTaskSchedulerForm() = default;

void TTaskSchedulerForm::Refresh() {
  // The selected task's name is kept across the rebuild, and the row with that name is selected
  // again afterwards.
  const QString selected = CurrentRow() >= 0 ? tblTasks_->item(CurrentRow(), 0)->text() : QString();
  tblTasks_->setRowCount(0);
  // A crontab read error replaces the banner text for this refresh only; cronState_ itself stays
  // as it was.
  QString state = cronState_;
  if (canSchedule_) {
    try {
      list_->Refresh(setup_.now());
    } catch (const std::exception& error) {
      state = QString::fromUtf8(error.what());
    }
  }
  lblCronState_->setText(state);
  // The banner is hidden when there is nothing to say.
  lblCronState_->setVisible(!state.isEmpty());
  // Rows are shown in the list's order and the table is never sorted, so a table row index is also
  // an index into list_->Tasks().
  const std::vector<TTaskRow>& rows = list_->Rows();
  tblTasks_->setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    const TTaskRow& task = rows[row];
    const std::string cells[] = {task.Name, task.Schedule, task.NextRun, task.Command};
    for (int column = 0; column < 4; ++column) {
      auto* item = new QTableWidgetItem(Text(cells[column]));
      // The tooltip repeats the cell, so text cut off by a narrow column can still be read.
      item->setToolTip(item->text());
      tblTasks_->setItem(row, column, item);
    }
    if (Text(task.Name) == selected) tblTasks_->selectRow(row);
  }
  tblTasks_->resizeColumnsToContents();
  UpdateButtons();
}

int TTaskSchedulerForm::CurrentRow() const {
  const QList<QTableWidgetItem*> items = tblTasks_->selectedItems();
  // With single row selection every selected item lies in the one selected row, so the first item
  // gives it; -1 means nothing is selected.
  return items.isEmpty() ? -1 : items.constFirst()->row();
}

void TTaskSchedulerForm::UpdateButtons() {
  const bool selected = CurrentRow() >= 0;
  // Without a crontab program every command but Close is disabled.
  btnNew_->setEnabled(canSchedule_);
  btnWatchFolder_->setEnabled(canSchedule_);
  btnRefresh_->setEnabled(canSchedule_);
  for (QPushButton* button : {btnEdit_, btnDelete_, btnRunNow_}) button->setEnabled(canSchedule_ && selected);
}

// Refresh runs after the command whether it returned or threw, so the table shows the crontab's
// state either way.
void TTaskSchedulerForm::Try(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& error) {
    QMessageBox::warning(this, windowTitle(), QString::fromUtf8(error.what()));
  }
  Refresh();
}

bool TTaskSchedulerForm::NewTask(const QString& program) {
  if (!canSchedule_) return false;
  // The wizard is parented to this form only while the form is on screen; when NewTask is called
  // with the form hidden, the form's own parent is used.
  TNewTaskWizard wizard(TTaskDraft::NewTask(program.toStdString()), *scheduler_, list_->Tasks(), setup_.now,
                        isVisible() ? this : parentWidget());
  const bool created = wizard.exec() == QDialog::Accepted;
  Refresh();
  return created;
}

void TTaskSchedulerForm::WatchFolder() {
  const QString session = QFileDialog::getOpenFileName(this, QStringLiteral("Watch the Folder of a Session"), QString(),
                                                       QStringLiteral("N To 1 sessions (*.xin)"));
  // An empty name means the file dialog was cancelled.
  if (session.isEmpty()) return;
  Try([this, file = session.toStdString()] {
    CheckWatchSession(file);
    // With no watch program set, the task runs this same executable.
    const std::string program = setup_.watchProgram.empty() ? QCoreApplication::applicationFilePath().toStdString()
                                                             : setup_.watchProgram;
    const TScheduledTask task = WatchTask(WatchTaskName(file), program, file);
    // The task is created before it is started, so if RunNow throws, the created task stays and
    // Try shows the error and refreshes.
    scheduler_->Create(task);
    scheduler_->RunNow(task.Name);
    QMessageBox::information(this, windowTitle(),
                             Text("Task " + task.Name + " watches the data folder of " + file +
                                  " from every system start on, and has started now. Its log goes to " +
                                  WatchLogFile(file) + "; Delete the task and stop the program to end the watch."));
  });
}

void TTaskSchedulerForm::EditTask() {
  const int row = CurrentRow();
  if (row < 0) return;
  // The selected row indexes Tasks() directly, which relies on the table keeping the list's order.
  TNewTaskWizard wizard(TTaskDraft::EditTask(list_->Tasks().at(row)), *scheduler_, list_->Tasks(), setup_.now, this);
  wizard.exec();
  Refresh();
}

void TTaskSchedulerForm::DeleteTask() {
  const int row = CurrentRow();
  if (row < 0) return;
  // Only an explicit Yes deletes; the question text comes from the list for that row.
  if (QMessageBox::question(this, windowTitle(), Text(list_->DeleteQuestion(row)), QMessageBox::Yes | QMessageBox::No) !=
      QMessageBox::Yes)
    return;
  Try([this, row] { list_->Delete(row); });
}

void TTaskSchedulerForm::RunTask() {
  const int row = CurrentRow();
  if (row < 0) return;
  // The message shown is RunNow's result; if RunNow throws, Try's warning appears instead.
  Try([this, row] { QMessageBox::information(this, windowTitle(), Text(list_->RunNow(row))); });
}

}  // namespace pentra
