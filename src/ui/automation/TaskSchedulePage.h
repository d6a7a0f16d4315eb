#pragma once
// The schedule page of the new-task wizard: every hour at a minute, every day, week (on
// chosen days) or month (on a day) at a time, or a cron expression; under it the next
// three runs of what is chosen, or what is wrong with it.
#include <array>
#include <functional>

#include <QWizardPage>

#include "automation/TaskDraft.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

namespace pentra {

class TTaskSchedulePage : public QWizardPage {
public:
  TTaskSchedulePage(TTaskDraft& draft, std::function<TLocalTime()> now, QWidget* parent = nullptr);

  void initializePage() override;
  bool validatePage() override;

  // The schedule the page shows.
  TTaskSchedule Schedule() const;

private:
  void Show(const TTaskSchedule& schedule);
  void UpdatePreview();

  TTaskDraft& draft_;
  std::function<TLocalTime()> now_;
  QButtonGroup* kinds_;
  QSpinBox* spnMinute_;
  QTimeEdit* tmeDaily_;
  QTimeEdit* tmeWeekly_;
  QTimeEdit* tmeMonthly_;
  std::array<QCheckBox*, 7> chkDays_{};  // by day number, 0 Sunday
  QSpinBox* spnMonthDay_;
  QLineEdit* edtExpression_;
  QLabel* lblNextRuns_;
};

// Runs the check; when it raises, shows its message over the page and gives false.
bool PassesCheck(QWidget* page, const std::function<void()>& check);

}  // namespace pentra
