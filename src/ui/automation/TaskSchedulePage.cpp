/*
 * Implements the schedule page: one radio button per schedule kind, each beside its own controls
 * in a grid row, and a preview label below. Show loads a TTaskSchedule into all the controls at
 * once. Schedule builds a TTaskSchedule from the checked kind's controls only. UpdatePreview is
 * wired to every control's change signal; it enables just the checked kind's controls and asks a
 * copy of the draft for the preview text. The draft itself changes only in validatePage.
 * PassesCheck, shared with the wizard's other pages, turns a thrown check into a warning box and a
 * false result.
 */
#include "ui/automation/TaskSchedulePage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace pentra {

namespace {

// The week as the page lays it out, Monday first.
constexpr int kDayOrder[7] = {1, 2, 3, 4, 5, 6, 0};

// Shows hours and minutes on a 24-hour clock; seconds are not shown.
QTimeEdit* TimeEdit(const char* name, QWidget* parent) {
  auto* edit = new QTimeEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setDisplayFormat(QStringLiteral("HH:mm"));
  return edit;
}

// QSpinBox clamps its value to the range, so the hourly minute stays in 0–59 and the month day in
// 1–31.
QSpinBox* SpinBox(const char* name, int low, int high, QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setRange(low, high);
  return box;
}

// The row's controls after its choice, left-aligned.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  for (QWidget* widget : widgets) row->addWidget(widget);
  row->addStretch();
  return row;
}

}  // namespace

// The exception is caught here and not rethrown. The message box takes the window's title, so it
// reads as coming from the wizard. The false result makes QWizard stay on the current page.
bool PassesCheck(QWidget* page, const std::function<void()>& check) {
  try {
    check();
    return true;
  } catch (const std::exception& error) {
    QMessageBox::warning(page, page->window()->windowTitle(), QString::fromUtf8(error.what()));
    return false;
  }
}

TTaskSchedulePage::TTaskSchedulePage(TTaskDraft& draft, std::function<TLocalTime()> now, QWidget* parent)
    : QWizardPage(parent),
      draft_(draft),
      now_(std::move(now)),
      kinds_(new QButtonGroup(this)),
      spnMinute_(SpinBox("spnMinute", 0, 59, this)),
      tmeDaily_(TimeEdit("tmeDaily", this)),
      tmeWeekly_(TimeEdit("tmeWeekly", this)),
      tmeMonthly_(TimeEdit("tmeMonthly", this)),
      spnMonthDay_(SpinBox("spnMonthDay", 1, 31, this)),
      edtExpression_(new QLineEdit(this)),
      lblNextRuns_(new QLabel(this)) {
  setObjectName(QStringLiteral("pgSchedule"));
  setTitle(QStringLiteral("Schedule"));
  setSubTitle(QStringLiteral("When cron starts the task, in this computer's local time."));

  // The radio buttons' ids in kinds_ are the TScheduleKind values, which Schedule, Show and
  // UpdatePreview rely on when they cast between an id and a kind. The & in each caption marks its
  // keyboard shortcut.
  const std::pair<TScheduleKind, const char*> choices[] = {{TScheduleKind::Hourly, "Every &hour"},
                                                           {TScheduleKind::Daily, "Every &day"},
                                                           {TScheduleKind::Weekly, "Every &week"},
                                                           {TScheduleKind::Monthly, "Every &month"},
                                                           {TScheduleKind::Expression, "Cron e&xpression"}};
  const char* names[] = {"rbHourly", "rbDaily", "rbWeekly", "rbMonthly", "rbExpression"};
  auto* grid = new QGridLayout;
  // 5 is the length of both choices and names, which pair up by index.
  for (int i = 0; i < 5; ++i) {
    auto* choice = new QRadioButton(QString::fromLatin1(choices[i].second), this);
    choice->setObjectName(QString::fromLatin1(names[i]));
    kinds_->addButton(choice, static_cast<int>(choices[i].first));
    grid->addWidget(choice, i, 0, Qt::AlignTop);
  }
  auto* days = new QWidget(this);
  auto* dayRow = new QHBoxLayout(days);
  dayRow->setContentsMargins(0, 0, 0, 0);
  // Boxes are added in kDayOrder, Monday first, but stored by day number, so chkDays_[0] is Sunday
  // although it sits last in the row.
  for (int day : kDayOrder) {
    // The day's name serves both as the caption and, after "chk", as the object name.
    const QString name = QString::fromLatin1(WeekdayName(day).data(), static_cast<int>(WeekdayName(day).size()));
    chkDays_[day] = new QCheckBox(name, days);
    chkDays_[day]->setObjectName(QStringLiteral("chk") + name);
    dayRow->addWidget(chkDays_[day]);
  }
  edtExpression_->setObjectName(QStringLiteral("edtExpression"));
  edtExpression_->setPlaceholderText(QStringLiteral("*/15 8-17 * * 1-5"));
  auto* expressionHelp = new QLabel(QStringLiteral("Five fields: minute, hour, day of month, month, day of week "
                                                   "(or @hourly, @daily, @weekly, @monthly, @reboot)."),
                                    this);
  expressionHelp->setWordWrap(true);
  // Disabled so the help text shows greyed, as a hint rather than a control.
  expressionHelp->setEnabled(false);

  // Grid row i, column 1, holds the controls of choice i, so each radio button sits beside its own
  // controls.
  grid->addLayout(Row({new QLabel(QStringLiteral("at minute"), this), spnMinute_}), 0, 1);
  grid->addLayout(Row({new QLabel(QStringLiteral("at"), this), tmeDaily_}), 1, 1);
  auto* weekly = new QVBoxLayout;
  weekly->addWidget(days);
  weekly->addLayout(Row({new QLabel(QStringLiteral("at"), this), tmeWeekly_}));
  grid->addLayout(weekly, 2, 1);
  grid->addLayout(Row({new QLabel(QStringLiteral("on day"), this), spnMonthDay_, new QLabel(QStringLiteral("at"), this),
                       tmeMonthly_}),
                  3, 1);
  auto* expression = new QVBoxLayout;
  expression->addWidget(edtExpression_);
  expression->addWidget(expressionHelp);
  grid->addLayout(expression, 4, 1);
  grid->setColumnStretch(1, 1);

  lblNextRuns_->setObjectName(QStringLiteral("lblNextRuns"));
  lblNextRuns_->setWordWrap(true);
  lblNextRuns_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addWidget(lblNextRuns_);
  layout->addStretch();

  // Any control change recomputes the preview, even a change in a kind that is not checked, so
  // Show's setters may run UpdatePreview several times.
  const auto changed = [this] { UpdatePreview(); };
  connect(kinds_, &QButtonGroup::idToggled, this, changed);
  for (QSpinBox* box : {spnMinute_, spnMonthDay_}) connect(box, &QSpinBox::valueChanged, this, changed);
  for (QTimeEdit* edit : {tmeDaily_, tmeWeekly_, tmeMonthly_}) connect(edit, &QTimeEdit::timeChanged, this, changed);
  for (QCheckBox* box : chkDays_) connect(box, &QCheckBox::toggled, this, changed);
  connect(edtExpression_, &QLineEdit::textChanged, this, changed);
}

TTaskSchedule TTaskSchedulePage::Schedule() const {
  // Gives the edit's hour and minute as a pair.
  const auto at = [](const QTimeEdit* edit) { return std::pair{edit->time().hour(), edit->time().minute()}; };
  // The checked id is cast back to a kind; Expression, and any id no case matches, leaves the
  // switch and reaches the expression return below.
  switch (static_cast<TScheduleKind>(kinds_->checkedId())) {
    case TScheduleKind::Hourly:
      return TTaskSchedule::HourlyAt(spnMinute_->value());
    case TScheduleKind::Daily:
      return TTaskSchedule::DailyAt(at(tmeDaily_).first, at(tmeDaily_).second);
    case TScheduleKind::Weekly: {
      std::vector<int> days;
      // Walks day numbers 0 to 6, not the on-screen order, so Monday and Sunday checked give days
      // {0, 1}.
      for (int day = 0; day < 7; ++day) {
        if (chkDays_[day]->isChecked()) days.push_back(day);
      }
      return TTaskSchedule::WeeklyOn(days, at(tmeWeekly_).first, at(tmeWeekly_).second);
    }
    case TScheduleKind::Monthly:
      return TTaskSchedule::MonthlyOn(spnMonthDay_->value(), at(tmeMonthly_).first, at(tmeMonthly_).second);
    case TScheduleKind::Expression:
      break;
  }
  return TTaskSchedule::AsExpression(edtExpression_->text().toStdString());
}

void TTaskSchedulePage::Show(const TTaskSchedule& schedule) {
  // One hour and minute fill the minute box and all three time editors, so switching kind keeps
  // the time. For example, Hour 8 and Minute 30 show 30 in the minute box and 08:30 in each time
  // edit.
  const QTime time(schedule.Hour, schedule.Minute);
  spnMinute_->setValue(schedule.Minute);
  for (QTimeEdit* edit : {tmeDaily_, tmeWeekly_, tmeMonthly_}) edit->setTime(time);
  // All days are cleared first so days from an earlier Show do not stay checked; a day number
  // outside 0–6 is skipped.
  for (int day = 0; day < 7; ++day) chkDays_[day]->setChecked(false);
  for (int day : schedule.Weekdays) {
    if (day >= 0 && day < 7) chkDays_[day]->setChecked(true);
  }
  spnMonthDay_->setValue(schedule.MonthDay);
  edtExpression_->setText(QString::fromStdString(schedule.Expression));
  // The kind is checked after every control holds the schedule's values. The explicit
  // UpdatePreview then sets the preview and the enabled states even when no value changed and no
  // signal fired.
  kinds_->button(static_cast<int>(schedule.Kind))->setChecked(true);
  UpdatePreview();
}

void TTaskSchedulePage::UpdatePreview() {
  const auto kind = static_cast<TScheduleKind>(kinds_->checkedId());
  // Only the checked kind's controls are enabled. The others keep their values, so switching back
  // shows them again.
  spnMinute_->setEnabled(kind == TScheduleKind::Hourly);
  tmeDaily_->setEnabled(kind == TScheduleKind::Daily);
  tmeWeekly_->setEnabled(kind == TScheduleKind::Weekly);
  for (QCheckBox* box : chkDays_) box->setEnabled(kind == TScheduleKind::Weekly);
  spnMonthDay_->setEnabled(kind == TScheduleKind::Monthly);
  tmeMonthly_->setEnabled(kind == TScheduleKind::Monthly);
  edtExpression_->setEnabled(kind == TScheduleKind::Expression);

  // A copy of the draft previews the page's current choice without touching draft_ before
  // validatePage; now_ gives the time the next runs count from.
  TTaskDraft shown = draft_;
  shown.Schedule = Schedule();
  const TSchedulePreview preview = shown.Preview(now_());
  lblNextRuns_->setText(QString::fromStdString(preview.Text));
  // An invalid schedule's text gets a colour; an empty style sheet resets it for a valid one.
  lblNextRuns_->setStyleSheet(preview.Valid ? QString() : QStringLiteral("color: #b00020;"));
}

// Runs on each entry to the page, so the controls always start from the draft's current schedule.
void TTaskSchedulePage::initializePage() { Show(draft_.Schedule); }

bool TTaskSchedulePage::validatePage() {
  return PassesCheck(this, [this] {
    // The schedule is stored before it is checked, so a failing check still leaves it in the
    // draft.
    draft_.Schedule = Schedule();
    draft_.CheckSchedule(now_());
  });
}

}  // namespace pentra
