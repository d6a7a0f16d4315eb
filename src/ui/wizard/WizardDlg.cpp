/*
 * Provides the frame shared by the wizard pages. A step list sits on the left; on the right are
 * the work area, a line and the Back, Next and Cancel buttons. Back and Next call the back_ and
 * next_ callbacks when they are set. Cancel and ClosePage both go through reject, which calls
 * closed_ after the dialog closes. Place and SetPlace read and restore the window's position.
 */
#include "ui/wizard/WizardDlg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/Icons.h"
#include "ui/common/WindowPlacing.h"
#include "ui/widgets/StepList.h"

namespace pentra {

TWizardDlg::TWizardDlg(QWidget* parent)
    : QDialog(parent),
      steps_(new TStepList(this)),
      work_(new QVBoxLayout),
      buttons_(new QHBoxLayout),
      btnBack_(new QPushButton(QStringLiteral("&Back"), this)),
      btnNext_(new QPushButton(QStringLiteral("&Next"), this)),
      btnCancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
  setWindowModality(Qt::ApplicationModal);
  setWindowIcon(ProgramIcon(nullptr, "pentravisor"));
  btnBack_->setObjectName(QStringLiteral("btnBack"));
  btnNext_->setObjectName(QStringLiteral("btnNext"));
  btnCancel_->setObjectName(QStringLiteral("btnCancel"));
  // As the default button, Next is pressed by Enter.
  btnNext_->setDefault(true);
  connect(btnBack_, &QPushButton::clicked, this, [this] {
    if (back_) back_();
  });
  connect(btnNext_, &QPushButton::clicked, this, [this] {
    if (next_) next_();
  });
  connect(btnCancel_, &QPushButton::clicked, this, &TWizardDlg::reject);

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  buttons_->addStretch(1);
  buttons_->addWidget(btnBack_);
  buttons_->addWidget(btnNext_);
  buttons_->addWidget(btnCancel_);
  auto* right = new QVBoxLayout;
  right->addLayout(work_, 1);
  right->addWidget(line);
  right->addLayout(buttons_);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(steps_);
  layout->addLayout(right, 1);
}

void TWizardDlg::ShowPage() {
  show();
  raise();
  activateWindow();
  // Focus goes to the first input only the first time the page is shown, so a page shown again
  // keeps its focus.
  if (!shown_ && firstInput_) firstInput_->setFocus();
  shown_ = true;
}

void TWizardDlg::HidePage() { hide(); }

void TWizardDlg::ClosePage() { reject(); }

void TWizardDlg::reject() {
  // closing_ makes a nested reject during QDialog::reject return at once. The flag is cleared
  // before closed_ is called.
  if (closing_) return;
  closing_ = true;
  QDialog::reject();
  closing_ = false;
  if (closed_) closed_();
}

void TWizardDlg::SetSteps(const std::vector<TWizardStep>& steps, int position) {
  steps_->SetSteps(steps, position);
  // position must be a valid index into steps; the window title is that step's caption.
  setWindowTitle(QString::fromStdString(steps[position].Caption));
}

void TWizardDlg::SetBackVisible(bool visible) { btnBack_->setVisible(visible); }

TWindowPlace TWizardDlg::Place() const { return PlaceOf(this); }

void TWizardDlg::SetPlace(const TWindowPlace& place) { PutAt(this, place); }

}  // namespace pentra
