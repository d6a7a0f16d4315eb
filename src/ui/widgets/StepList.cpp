/*
 * A non-focusable, fixed-width list of wizard steps. SetSteps rebuilds it from scratch, numbering
 * steps from 1 with each comment indented on a second line, and bolds and selects the step at
 * position.
 */
#include "ui/widgets/StepList.h"

#include "wizard/WizardPlan.h"

namespace pentra {

TStepList::TStepList(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("lstSteps"));
  setFocusPolicy(Qt::NoFocus);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFixedWidth(150);
  setSpacing(4);
  setStyleSheet(QStringLiteral("QListWidget { background: palette(window); border: none; }"));
}

void TStepList::SetSteps(const std::vector<TWizardStep>& steps, int position) {
  clear();
  for (size_t i = 0; i < steps.size(); ++i) {
    auto* item = new QListWidgetItem(QStringLiteral("%1. %2\n    %3")
                                         .arg(i + 1)
                                         .arg(QString::fromStdString(steps[i].Caption), QString::fromStdString(steps[i].Comment)),
                                     this);
    // The bare caption is kept under UserRole, apart from the numbered display text.
    item->setData(Qt::UserRole, QString::fromStdString(steps[i].Caption));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    QFont font = item->font();
    font.setBold(static_cast<int>(i) == position);
    item->setFont(font);
  }
  // A position outside the steps, such as -1, leaves no row current and none bold.
  setCurrentRow(position);
}

}  // namespace pentra
