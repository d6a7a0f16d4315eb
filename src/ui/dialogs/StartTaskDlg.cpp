/*
 * Offers the tasks a session can start with and records which one was picked. Each link and each
 * recent-session menu entry calls Choose, which stores the choice and the optional session file
 * and accepts the dialog. The caller reads Choice and SessionFile after exec. Closing without a
 * pick leaves Choice at None. The "do not show on start" box is read from the store on
 * construction and written back on every toggle.
 */
#include "ui/dialogs/StartTaskDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "settings/MruList.h"
#include "settings/SettingsApp.h"
#include "ui/common/Icons.h"

namespace pentra {

namespace {

// A flat, left-aligned push button that looks like a hyperlink: link colour, underline on hover
// and a pointing-hand cursor. Its icon comes from ProgramIcon by name.
QPushButton* NewLink(const char* name, const char* caption, const char* icon, QWidget* parent) {
  auto* link = new QPushButton(ProgramIcon(nullptr, icon), QString::fromLatin1(caption), parent);
  link->setObjectName(QString::fromLatin1(name));
  link->setFlat(true);
  link->setCursor(Qt::PointingHandCursor);
  link->setStyleSheet(QStringLiteral("QPushButton { text-align: left; color: palette(link); padding: 4px; }"
                                     "QPushButton:hover { text-decoration: underline; }"));
  return link;
}

}  // namespace

TStartTaskDlg::TStartTaskDlg(TRegistryStore& store, QWidget* parent)
    : QDialog(parent), store_(store), chkNotShow_(new QCheckBox(QStringLiteral("&Do not show on start"), this)) {
  setObjectName(QStringLiteral("StartTaskDlg"));
  setWindowTitle(QStringLiteral("Start a task - Pentravisor"));

  auto* quick = new QGroupBox(QStringLiteral("Quick Import"), this);
  quick->setObjectName(QStringLiteral("grpQuick"));
  QPushButton* quickImport = NewLink("lnkQuickImport", "Quick import - choose a file, the wizard fills in the rest",
                                     "import", quick);
  quickImport->setToolTip(QStringLiteral("The records, the table and the field map as the wizard proposes them; "
                                         "the wizard opens on its summary page to check and run"));
  (new QVBoxLayout(quick))->addWidget(quickImport);
  // The quick import and the wizards pass no session file, so SessionFile stays empty for them.
  connect(quickImport, &QPushButton::clicked, this, [this] { Choose(TChoice::QuickImport); });

  auto* wizards = new QGroupBox(QStringLiteral("Wizard Import"), this);
  wizards->setObjectName(QStringLiteral("grpWizard"));
  QPushButton* wizard1 = NewLink("lnkWizard1To1", "Wizard - 1 File To 1 Table", "import", wizards);
  QPushButton* wizardN = NewLink("lnkWizardNTo1", "Wizard - N Files To 1 Table ", "session", wizards);
  auto* wizardLayout = new QVBoxLayout(wizards);
  wizardLayout->addWidget(wizard1);
  wizardLayout->addWidget(wizardN);
  connect(wizard1, &QPushButton::clicked, this, [this] { Choose(TChoice::Wizard1To1); });
  connect(wizardN, &QPushButton::clicked, this, [this] { Choose(TChoice::WizardNTo1); });

  auto* sessions = new QGroupBox(QStringLiteral("Open Saved Session"), this);
  sessions->setObjectName(QStringLiteral("grpSession"));
  QPushButton* session1 = NewLink("lnkSession1To1", "Session - 1 File To 1 Table", "session", sessions);
  QPushButton* sessionN = NewLink("lnkSessionNTo1", "Session - N Files To 1 Table", "session", sessions);
  connect(session1, &QPushButton::clicked, this, [this] { Choose(TChoice::Open1To1Session); });
  connect(sessionN, &QPushButton::clicked, this, [this] { Choose(TChoice::OpenNTo1Session); });
  auto* sessionLayout = new QGridLayout(sessions);
  sessionLayout->addWidget(session1, 0, 0);
  // Each recent button reads its own stored list: "SessionList" for 1 To 1 sessions,
  // "NTo1SessionList" for N To 1 ones.
  sessionLayout->addWidget(NewRecentButton("btnRecent1To1", "SessionList", TChoice::Open1To1Session), 0, 1);
  sessionLayout->addWidget(sessionN, 1, 0);
  sessionLayout->addWidget(NewRecentButton("btnRecentNTo1", "NTo1SessionList", TChoice::OpenNTo1Session), 1, 1);
  sessionLayout->setColumnStretch(0, 1);

  chkNotShow_->setObjectName(QStringLiteral("chkNotShow"));
  chkNotShow_->setChecked(TAppSettings(store_).NotShowLaunch());
  // Each toggle writes the setting straight through a fresh TAppSettings on the store, so the
  // value persists even when the dialog is then closed without a choice.
  connect(chkNotShow_, &QCheckBox::toggled, this, [this](bool on) { TAppSettings(store_).SetNotShowLaunch(on); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("btnClose"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(chkNotShow_);
  bottom->addStretch(1);
  bottom->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(quick);
  layout->addWidget(wizards);
  layout->addWidget(sessions);
  layout->addStretch(1);
  layout->addLayout(bottom);
  setMinimumWidth(400);
}

// Builds the drop-down of recent session files from the named list in the store. The list is read
// once, at construction, so later changes to it do not show until the dialog is rebuilt.
QToolButton* TStartTaskDlg::NewRecentButton(const char* name, const char* listName, TChoice choice) {
  auto* button = new QToolButton(this);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(QStringLiteral("Recent"));
  button->setToolTip(QStringLiteral("Recent sessions"));
  button->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(button);
  menu->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
  const std::vector<std::string> files = TMruList(store_, listName).Items();
  for (const std::string& file : files) {
    const QString path = QString::fromStdString(file);
    // Each menu entry captures its own path and the session kind, so picking it gives Choose that
    // file instead of an empty one.
    menu->addAction(path, this, [this, choice, path] { Choose(choice, path); });
  }
  button->setMenu(menu);
  // With an empty list the button is disabled and its menu stays empty.
  button->setEnabled(!files.empty());
  return button;
}

// Every pick ends the dialog with Accepted. Choose is the only place choice_ and sessionFile_
// change.
void TStartTaskDlg::Choose(TChoice choice, const QString& sessionFile) {
  choice_ = choice;
  sessionFile_ = sessionFile;
  accept();
}

}  // namespace pentra
