#pragma once
// "Start a task - Pentravisor": the quick import, the two import wizards, the two kinds of
// saved session (each with its recent sessions on a drop-down button), "Do not show on
// start" and "Close". Every choice closes the dialog; the caller carries it out.
#include <QDialog>
#include <QString>

class QCheckBox;
class QToolButton;

namespace pentra {

class TRegistryStore;

class TStartTaskDlg : public QDialog {
  Q_OBJECT
public:
  enum class TChoice { None, QuickImport, Wizard1To1, WizardNTo1, Open1To1Session, OpenNTo1Session };

  // The check box shows and writes the start-up setting of the store.
  explicit TStartTaskDlg(TRegistryStore& store, QWidget* parent = nullptr);

  TChoice Choice() const { return choice_; }
  // The session picked from a recent list; empty when a file dialog is to ask for it.
  const QString& SessionFile() const { return sessionFile_; }

private:
  void Choose(TChoice choice, const QString& sessionFile = QString());
  QToolButton* NewRecentButton(const char* name, const char* listName, TChoice choice);

  TRegistryStore& store_;
  QCheckBox* chkNotShow_;
  TChoice choice_ = TChoice::None;
  QString sessionFile_;
};

}  // namespace pentra
