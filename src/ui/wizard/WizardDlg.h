#pragma once
// The frame every wizard page shares: the step list on the left, the page's own controls
// in the work area, and "Back", "Next" and "Cancel" at the bottom. "Next" and "Back" call
// the wizard's callbacks; "Cancel", Esc and the window frame close the page, which the
// wizard hears through the closed callback.
#include <functional>

#include <QDialog>

#include "wizard/WizardFlow.h"

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace pentra {

class TStepList;

class TWizardDlg : public QDialog, public TWizardPageWindow {
  Q_OBJECT
public:
  explicit TWizardDlg(QWidget* parent = nullptr);

  void SetBackCallback(std::function<void()> callback) { back_ = std::move(callback); }
  void SetNextCallback(std::function<void()> callback) { next_ = std::move(callback); }
  void SetClosedCallback(std::function<void()> callback) { closed_ = std::move(callback); }

  void ShowPage() override;
  void HidePage() override;
  void ClosePage() override;
  void SetSteps(const std::vector<TWizardStep>& steps, int position) override;
  void SetBackVisible(bool visible) override;
  TWindowPlace Place() const override;
  void SetPlace(const TWindowPlace& place) override;

  QPushButton* BackButton() const { return btnBack_; }
  QPushButton* NextButton() const { return btnNext_; }
  QPushButton* CancelButton() const { return btnCancel_; }

public slots:
  void reject() override;

protected:
  // The page's own controls go here.
  QVBoxLayout* WorkArea() const { return work_; }
  // The bottom bar, for pages with buttons of their own.
  QHBoxLayout* ButtonBar() const { return buttons_; }
  // The control the keyboard starts in when the page is first shown (else "Next").
  void SetFirstInput(QWidget* input) { firstInput_ = input; }

private:
  TStepList* steps_;
  QVBoxLayout* work_;
  QHBoxLayout* buttons_;
  QPushButton* btnBack_;
  QPushButton* btnNext_;
  QPushButton* btnCancel_;
  std::function<void()> back_;
  std::function<void()> next_;
  std::function<void()> closed_;
  QWidget* firstInput_ = nullptr;
  bool shown_ = false;
  bool closing_ = false;
};

}  // namespace pentra
