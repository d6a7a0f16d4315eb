/*
 * Builds the wizard that creates or edits one cron task from four pages: name, schedule, program
 * and crontab line. Every page holds a reference to the single TTaskDraft the wizard owns. Each
 * page reads the draft in initializePage and writes its field back in validatePage. Every
 * validatePage goes through PassesCheck, so a draft check that throws keeps the user on that page
 * with its message shown. Only the last page saves through the scheduler, so Finish is the one
 * step that changes the crontab.
 */
#include "ui/automation/NewTaskWizard.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "automation/TaskScheduler.h"
#include "ui/automation/TaskSchedulePage.h"
#include "ui/widgets/FileEdit.h"

namespace pentra {

namespace {

// Draft strings are std::string; fromStdString reads them as UTF-8 for the widgets.
QString Text(const std::string& text) { return QString::fromStdString(text); }

// The label is parented to the page, so the page's widget tree owns and deletes it.
QLabel* Note(const QString& text, QWidget* parent) {
  auto* note = new QLabel(text, parent);
  note->setWordWrap(true);
  return note;
}

class TTaskNamePage : public QWizardPage {
public:
  // existing is taken by value and moved in, so the page keeps its own copy of the task list for
  // the duplicate-name check.
  TTaskNamePage(TTaskDraft& draft, std::vector<TScheduledTask> existing)
      : draft_(draft), existing_(std::move(existing)), edtName_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("pgName"));
    setTitle(QStringLiteral("Task Name"));
    setSubTitle(QStringLiteral("The name the task list shows; each task has its own."));
    edtName_->setObjectName(QStringLiteral("edtTaskName"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Name"), edtName_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Note(QStringLiteral("A name can not hold '#', '%' or line breaks: the name ends the task's "
                                          "crontab line."),
                           this));
    layout->addStretch();
  }
  // Runs each time the page is entered, so the field shows whatever name the draft holds at that
  // moment.
  void initializePage() override { edtName_->setText(Text(draft_.Name)); }
  bool validatePage() override {
    return PassesCheck(this, [this] {
      // The name is stored before CheckName runs, so the draft keeps the typed text even when the
      // check throws and the page stays open.
      draft_.Name = edtName_->text().toStdString();
      draft_.CheckName(existing_);
    });
  }

private:
  TTaskDraft& draft_;
  std::vector<TScheduledTask> existing_;
  QLineEdit* edtName_;
};

class TTaskProgramPage : public QWizardPage {
public:
  explicit TTaskProgramPage(TTaskDraft& draft) : draft_(draft), edtProgram_(new TFileEdit(this)) {
    setObjectName(QStringLiteral("pgProgram"));
    setTitle(QStringLiteral("Program"));
    setSubTitle(QStringLiteral("What the task runs: a batch file made for a session, or another program."));
    edtProgram_->setObjectName(QStringLiteral("edtProgram"));
    edtProgram_->Edit()->setObjectName(QStringLiteral("edtProgramText"));
    edtProgram_->SetFilter(QStringLiteral("Shell scripts (*.sh)|*.sh|All files (*)|*"), QStringLiteral("sh"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Program"), edtProgram_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Note(QStringLiteral("Cron runs it as you, without a terminal; a batch file writes what the "
                                          "import does into its log file."),
                           this));
    layout->addStretch();
  }
  void initializePage() override { edtProgram_->SetFileName(Text(draft_.Program())); }
  bool validatePage() override {
    return PassesCheck(this, [this] {
      // As on the name page, the program is stored first and then checked; a throw leaves the user
      // on this page.
      draft_.SetProgram(edtProgram_->FileName().toStdString());
      draft_.CheckProgram();
    });
  }

private:
  TTaskDraft& draft_;
  TFileEdit* edtProgram_;
};

class TTaskFinishPage : public QWizardPage {
public:
  TTaskFinishPage(TTaskDraft& draft, TTaskScheduler& scheduler)
      : draft_(draft), scheduler_(scheduler), lblSummary_(new QLabel(this)), edtLine_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("pgFinish"));
    setTitle(QStringLiteral("Crontab Line"));
    setSubTitle(QStringLiteral("Finish writes this line into your crontab; no other line of it changes."));
    lblSummary_->setObjectName(QStringLiteral("lblSummary"));
    lblSummary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    edtLine_->setObjectName(QStringLiteral("edtCrontabLine"));
    edtLine_->setReadOnly(true);
    edtLine_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSummary_);
    layout->addSpacing(8);
    layout->addWidget(edtLine_);
    layout->addStretch();
  }
  void initializePage() override {
    lblSummary_->setText(QStringLiteral("Name: %1\nSchedule: %2\nProgram: %3")
                             .arg(Text(draft_.Name), Text(draft_.Schedule.Description()), Text(draft_.Program())));
    // CrontabLine can throw; its message then stands in the line field in place of the line, so
    // entering the page itself never fails.
    try {
      edtLine_->setText(Text(draft_.CrontabLine()));
    } catch (const std::exception& error) {
      edtLine_->setText(QString::fromUtf8(error.what()));
    }
    // setText leaves the cursor at the end, so this scrolls the read-only field back to show the
    // start of a long line.
    edtLine_->setCursorPosition(0);
  }
  bool validatePage() override {
    // If Save throws, PassesCheck shows the message and returns false, so the wizard does not
    // finish and the user can go back and change the draft.
    return PassesCheck(this, [this] { draft_.Save(scheduler_); });
  }

private:
  TTaskDraft& draft_;
  TTaskScheduler& scheduler_;
  QLabel* lblSummary_;
  QLineEdit* edtLine_;
};

}  // namespace

// The draft is moved into draft_ before any page is built, because every page keeps a reference to
// draft_. addPage hands the pages to the wizard, which then owns and deletes them.
TNewTaskWizard::TNewTaskWizard(TTaskDraft draft, TTaskScheduler& scheduler, std::vector<TScheduledTask> existing,
                               std::function<TLocalTime()> now, QWidget* parent)
    : QWizard(parent), draft_(std::move(draft)) {
  setObjectName(QStringLiteral("NewTaskWizard"));
  // Editing picks the title; an edited task's title carries its original name.
  setWindowTitle(draft_.Editing() ? QStringLiteral("Edit Task ") + Text(draft_.OriginalName())
                                  : QStringLiteral("New Task"));
  setWizardStyle(QWizard::ModernStyle);
  setOption(QWizard::NoBackButtonOnStartPage);
  // The addPage order is the page order; existing and now are moved into the pages that use them.
  addPage(new TTaskNamePage(draft_, std::move(existing)));
  addPage(new TTaskSchedulePage(draft_, std::move(now)));
  addPage(new TTaskProgramPage(draft_));
  addPage(new TTaskFinishPage(draft_, scheduler));
  resize(620, 480);
}

}  // namespace pentra
