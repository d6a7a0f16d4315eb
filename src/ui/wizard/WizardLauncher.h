#pragma once
// Opens the import wizards for the main window and the start dialog: a new session, or a
// saved one at its summary page.
#include "ui/main/MainFormSeams.h"
#include "ui/wizard/ConvertWizard.h"

namespace pentra {

class TConvertWizardLauncher : public TWizardLauncher {
public:
  // Without a factory the program's session object factory serves.
  explicit TConvertWizardLauncher(TWizardSeams seams = {}, const TConvertSessionObjectFactory* sessions = nullptr);

  // Runs the wizard modally; an error while it is built is shown, not raised.
  void RunWizard(QWidget* parent, const TConvertTypeOptions& type, const QString& sessionFile) override;
  // The start dialog, then what was chosen there.
  void ShowStartDialog(QWidget* parent) override;

private:
  const TConvertSessionObjectFactory& Sessions() const;
  // Asks for an XML file, builds its session as the quick import does (the table is created
  // then), saves it in the documents folder and opens the wizard on it.
  void QuickImport(QWidget* parent);
  // A session file of the kind from a file dialog; empty when cancelled.
  QString ChooseSession(QWidget* parent, const char* typeKey) const;

  TWizardSeams seams_;
  const TConvertSessionObjectFactory* sessions_;
};

}  // namespace pentra
