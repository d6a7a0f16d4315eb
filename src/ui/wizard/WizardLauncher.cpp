/*
 * Starts the conversion wizard from the main window or the start dialog. ShowStartDialog turns the
 * user's choice into a type key and then runs a new wizard, opens a session file, or goes through
 * QuickImport, which builds and saves a session before it opens the wizard on that file. Each path
 * that reaches a wizard ends in RunWizard, which builds the wizard through the session object
 * factory and runs it modally only when starting or opening succeeds. Errors thrown while the
 * wizard or the quick session is built are shown in a message box and end that path.
 */
#include "ui/wizard/WizardLauncher.h"

#include <QFileDialog>
#include <QMessageBox>

#include "app/FileUtils.h"
#include "db/DBObjectFactory.h"
#include "program/Pentravisor.h"
#include "quick/QuickImport.h"
#include "session/ConvertSession.h"
#include "session/SessionObjectFactory.h"
#include "ui/dialogs/SelectSourceFileTypeDlg.h"
#include "ui/dialogs/StartTaskDlg.h"
#include "ui/widgets/FileEdit.h"
#include "ui/wizard/WizardPages.h"

namespace pentra {

TConvertWizardLauncher::TConvertWizardLauncher(TWizardSeams seams, const TConvertSessionObjectFactory* sessions)
    : seams_(std::move(seams)), sessions_(sessions) {
  // Registration is guarded by call_once, so building several launchers is harmless; it must be
  // done before a wizard asks for pages by class name.
  RegisterWizardClasses();
}

const TConvertSessionObjectFactory& TConvertWizardLauncher::Sessions() const {
  // An injected factory wins; otherwise the program-wide instance's session object factory is
  // used, which must exist by then.
  return sessions_ ? *sessions_ : *TPentravisor::GetInstance().Objects().sessionObjectFactory;
}

void TConvertWizardLauncher::RunWizard(QWidget* parent, const TConvertTypeOptions& type, const QString& sessionFile) {
  std::unique_ptr<TConvertWizard> wizard;
  try {
    // Only the construction is inside the try; StartNew, OpenSession and Exec are not covered by
    // this catch.
    wizard = NewConvertWizard(Sessions(), type, seams_, parent);
  } catch (const std::exception& error) {
    QMessageBox::warning(parent, QStringLiteral("Pentravisor"), QString::fromUtf8(error.what()));
    return;
  }
  // An empty file name starts a new session, any other is opened. Exec runs only when that call
  // returns true, so a declined start or a failed open ends here without a dialog of its own.
  if (sessionFile.isEmpty() ? wizard->StartNew() : wizard->OpenSession(sessionFile)) wizard->Exec();
}

QString TConvertWizardLauncher::ChooseSession(QWidget* parent, const char* typeKey) const {
  // The session kind of the type key supplies both the dialog's name filter and its default
  // extension.
  const TSessionFileSetting kind = Sessions().SessionFileSetting(typeKey);
  QFileDialog dialog(parent, QStringLiteral("Open Session"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QtFileFilter(QString::fromStdString(kind.Filter)));
  dialog.setDefaultSuffix(QString::fromStdString(kind.DefaultExt));
  // An empty string both on cancel and when no file is selected, which callers treat as "do
  // nothing".
  return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().constFirst()
                                                                                 : QString();
}

void TConvertWizardLauncher::QuickImport(QWidget* parent) {
  TDBObjectFactory* database = Sessions().Context().destDBFactory;
  // Checked before any file is asked for, so the user never picks an XML file that could not be
  // imported.
  if (!database || !database->GetConnection().Connected()) {
    QMessageBox::warning(parent, QStringLiteral("Quick import"),
                         QStringLiteral("Quick import needs a destination database: log on to one first."));
    return;
  }
  const QString file = QFileDialog::getOpenFileName(parent, QStringLiteral("Quick import"), QString(),
                                                    QStringLiteral("XML Files (*.xml);;All Files (*)"));
  if (file.isEmpty()) return;
  // Quick import always uses the one-to-one type with a file source, whatever the type key's
  // default store is.
  TConvertTypeOptions type = TConvertTypeOptions::CreateFromTypeKey("XmlToTable");
  type.SourceStoreType = "File";
  std::string sessionFile;
  try {
    TQuickRequest request;
    request.Source = file.toStdString();
    TQuickImport quick(Sessions());
    const std::unique_ptr<TConvertSession> session = quick.Build(request);
    // The session is saved under the name FreeSessionFile gives for the source, the documents
    // folder and the session's extension; the wizard then opens that saved file instead of
    // starting a new session.
    sessionFile = TQuickImport::FreeSessionFile(request.Source, DocumentsFolder(), session->DefaultExt());
    session->SaveToFile(sessionFile);
  } catch (const std::exception& error) {
    QMessageBox::warning(parent, QStringLiteral("Quick import"), QString::fromUtf8(error.what()));
    return;
  }
  // Called outside the try, so errors while building the wizard go to RunWizard's own message box.
  RunWizard(parent, type, QString::fromStdString(sessionFile));
}

void TConvertWizardLauncher::ShowStartDialog(QWidget* parent) {
  TStartTaskDlg start(Sessions().RegistryStore(), parent);
  if (start.exec() != QDialog::Accepted) return;
  using TChoice = TStartTaskDlg::TChoice;
  // Only the 1:1 wizard and opening a 1:1 session use "XmlToTable"; every other choice gets
  // "XmlSetToTable", which QuickImport and None never use.
  const bool oneToOne = start.Choice() == TChoice::Wizard1To1 || start.Choice() == TChoice::Open1To1Session;
  const char* typeKey = oneToOne ? "XmlToTable" : "XmlSetToTable";
  TConvertTypeOptions type = TConvertTypeOptions::CreateFromTypeKey(typeKey);
  switch (start.Choice()) {
    case TChoice::QuickImport:
      QuickImport(parent);
      return;
    case TChoice::Wizard1To1: {
      TSelectSourceFileTypeDlg select(parent);
      if (select.exec() != QDialog::Accepted) return;
      // The store type picked here replaces the one that came with the type key.
      type.SourceStoreType = select.SourceStoreType().toStdString();
      RunWizard(parent, type, QString());
      return;
    }
    case TChoice::WizardNTo1:
      RunWizard(parent, type, QString());
      return;
    case TChoice::Open1To1Session:
    case TChoice::OpenNTo1Session: {
      // A file already named in the start dialog is used as is; otherwise a file dialog filtered
      // for typeKey asks for one.
      const QString file = start.SessionFile().isEmpty() ? ChooseSession(parent, typeKey) : start.SessionFile();
      if (file.isEmpty()) return;
      // Only 1:1 sessions take their source store type from the file; N:1 sessions keep the type
      // key's defaults.
      if (oneToOne) type.LoadSourceStoreType(file.toStdString());
      RunWizard(parent, type, file);
      return;
    }
    case TChoice::None:
      return;
  }
}

}  // namespace pentra
