/*
 * Runs the logon of one SQLite connection. The constructor builds the widgets, hides connect, help
 * and status for a logon switch, and then calls InitForConnection. That method fills the recent
 * list from the store and shows either the selected recent entry or the options as given.
 * ShowOptions copies the options into the widgets, and TakeOptions copies them back. Connect
 * checks the file name, takes the options and passes them with the connection and store to
 * ConnectSqliteLogon. It then reports in the status label and may close. TSqliteLogonDialog builds
 * a fresh form for each modal showing.
 */
#include "ui/dialogs/SqliteLogonForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Log.h"
#include "app/RegistryStore.h"
#include "db/SqliteConnection.h"
#include "db/SqliteDBLogonOption.h"
#include "db/SqliteLogonRules.h"
#include "ui/common/HelpWindow.h"
#include "ui/widgets/FileEdit.h"

namespace pentra {

namespace {

// Std strings are read as UTF-8 into Qt strings.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// This program has a destination database only, so the role of its logon is empty.
constexpr std::string_view kRole = "";

}  // namespace

TSqliteLogonForm::TSqliteLogonForm(TRegistryStore& store, TSqliteDBLogonOption& options, TSqliteConnection& connection,
                                   TFormUseMode mode, bool servesDestination, QWidget* parent)
    : QDialog(parent), store_(store), options_(options), connection_(connection), mode_(mode),
      servesDestination_(servesDestination) {
  setObjectName(QStringLiteral("SqliteLogonForm"));
  // The caption, the connect button text, the idle status and whether success closes the form all
  // depend on the use mode.
  setWindowTitle(Q(WindowCaption(mode)));

  cbbRecentDatabases_ = new QComboBox(this);
  cbbRecentDatabases_->setObjectName(QStringLiteral("cbbRecentDatabases"));
  cbbRecentDatabases_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Reserves room for about 40 characters, so long recent entries do not shrink the combo to a few
  // letters.
  cbbRecentDatabases_->setMinimumContentsLength(40);
  edtSqliteFile_ = new TFileEdit(this);
  edtSqliteFile_->setObjectName(QStringLiteral("edtSqliteFile"));
  edtSqliteFile_->SetFilter(Q(std::string(kSqliteFileFilter)), Q(std::string(kSqliteDefaultExt)));
  btnNew_ = new QPushButton(QStringLiteral("New "), this);
  btnNew_->setObjectName(QStringLiteral("btnNew"));
  // New, Help and Cancel are not auto-default, so Enter in any field triggers Connect, the only
  // default button.
  btnNew_->setAutoDefault(false);
  btnNew_->setToolTip(QStringLiteral("Create a new, empty SQLite database file"));
  edtPassword_ = new QLineEdit(this);
  edtPassword_->setObjectName(QStringLiteral("edtPassword"));
  edtPassword_->setEchoMode(QLineEdit::Password);
  chkSavePassword_ = new QCheckBox(QStringLiteral("Save Password"), this);
  chkSavePassword_->setObjectName(QStringLiteral("chkSavePassword"));
  chkUseUnicode_ = new QCheckBox(QStringLiteral("Use Unicode"), this);
  chkUseUnicode_->setObjectName(QStringLiteral("chkUseUnicode"));
  chkUseUnicode_->setChecked(true);
  lblConnect_ = new QLabel(this);
  lblConnect_->setObjectName(QStringLiteral("lblConnect"));
  btnConnect_ = new QPushButton(Q(ConnectButtonCaption(mode)), this);
  btnConnect_->setObjectName(QStringLiteral("btnConnect"));
  btnConnect_->setDefault(true);
  btnHelp_ = new QPushButton(QStringLiteral("&Help"), this);
  btnHelp_->setObjectName(QStringLiteral("btnHelp"));
  btnHelp_->setAutoDefault(false);
  auto* btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAutoDefault(false);

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(edtSqliteFile_, 1);
  fileRow->addWidget(btnNew_);
  auto* checks = new QHBoxLayout;
  checks->addWidget(chkSavePassword_);
  checks->addWidget(chkUseUnicode_);
  checks->addStretch(1);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Recent Databases"), cbbRecentDatabases_);
  auto* lblSqliteFile = new QLabel(QStringLiteral("Sqlite &File"), this);
  // The buddy is the inner line edit, so the label's mnemonic focuses the text rather than the
  // composite widget.
  lblSqliteFile->setBuddy(edtSqliteFile_->Edit());
  form->addRow(lblSqliteFile, fileRow);
  form->addRow(QStringLiteral("&Password"), edtPassword_);
  form->addRow(QString(), checks);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnHelp_);
  buttons->addWidget(lblConnect_, 1);
  buttons->addWidget(btnConnect_);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addSpacing(6);
  layout->addLayout(buttons);

  // In config mode the connect button is padded by 16 pixels beyond its natural width.
  if (mode == TFormUseMode::fumConfig) btnConnect_->setMinimumWidth(btnConnect_->sizeHint().width() + 16);
  // A logon switch shows no connect button, help or status, so the form can only be cancelled or
  // closed from outside.
  const bool switching = mode == TFormUseMode::fumSwitchLogon;
  btnConnect_->setVisible(!switching);
  btnHelp_->setVisible(!switching);
  lblConnect_->setVisible(!switching);
  SetStatus(Q(IdleStatusText(mode)), palette().color(QPalette::WindowText));

  connect(btnConnect_, &QPushButton::clicked, this, &TSqliteLogonForm::Connect);
  connect(btnNew_, &QPushButton::clicked, this, &TSqliteLogonForm::NewDatabase);
  connect(btnHelp_, &QPushButton::clicked, this, &TSqliteLogonForm::ShowHelp);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Runs before the recent list is connected to LoadRecent. The explicit LoadRecent call inside it
  // is then the only load of the preselected entry.
  InitForConnection();
  connect(cbbRecentDatabases_, &QComboBox::textActivated, this, &TSqliteLogonForm::LoadRecent);
}

void TSqliteLogonForm::InitForConnection() {
  const std::string listKey = options_.GetRegistryListKey();
  for (const std::string& entry : ListRecentLogons(store_, listKey)) cbbRecentDatabases_->addItem(Q(entry));
  // The selected entry is looked up with the empty role. When none is selected, the widgets show
  // the options object as it was passed in.
  const std::string selected = SelectRecentLogon(store_, listKey, kRole);
  if (!selected.empty()) {
    cbbRecentDatabases_->setCurrentText(Q(selected));
    LoadRecent(Q(selected));
  } else {
    ShowOptions();
  }
  // New is offered only for a destination connection.
  btnNew_->setVisible(servesDestination_);
  // Focus starts on the recent list or on the file field, depending on how many recent entries
  // were added.
  if (InitialLogonFocus(cbbRecentDatabases_->count()) == TLogonFocus::RecentList)
    cbbRecentDatabases_->setFocus();
  else
    edtSqliteFile_->setFocus();
}

void TSqliteLogonForm::LoadRecent(const QString& entry) {
  // Replaces the shared options object in place from the stored entry. That object is the one
  // Connect later hands on, so choosing a recent entry also changes what the caller sees.
  options_.LoadFromRegistry(store_, entry.toStdString());
  ShowOptions();
}

void TSqliteLogonForm::ShowOptions() {
  edtSqliteFile_->SetFileName(Q(options_.Database));
  chkUseUnicode_->setChecked(options_.UseUnicodeFlag());
  edtPassword_->setText(Q(options_.Password));
  chkSavePassword_->setChecked(options_.SavePassword);
}

void TSqliteLogonForm::TakeOptions() {
  // File name and password are trimmed, so surrounding blanks never reach the options or the
  // store.
  options_.Database = edtSqliteFile_->FileName().trimmed().toStdString();
  options_.Password = edtPassword_->text().trimmed().toStdString();
  options_.SavePassword = chkSavePassword_->isChecked();
  // Unicode is stored as the text "True" or "False", not as a bool.
  options_.UseUnicode = chkUseUnicode_->isChecked() ? "True" : "False";
}

void TSqliteLogonForm::SetStatus(const QString& text, const QColor& colour) {
  QPalette statusPalette = lblConnect_->palette();
  statusPalette.setColor(QPalette::WindowText, colour);
  lblConnect_->setPalette(statusPalette);
  lblConnect_->setText(text);
}

bool TSqliteLogonForm::Connect() {
  // A non-empty message means the file name is refused. The user sees it, the file field gets
  // focus, and nothing is taken or connected.
  if (const std::string problem = CheckSqliteInput(edtSqliteFile_->FileName().toStdString()); !problem.empty()) {
    QMessageBox::information(this, windowTitle(), Q(problem));
    edtSqliteFile_->setFocus();
    return false;
  }
  SetStatus(QStringLiteral("Connecting ..."), palette().color(QPalette::WindowText));
  // Repaints at once so "Connecting ..." shows before the blocking connect call holds the event
  // loop.
  lblConnect_->repaint();
  QApplication::setOverrideCursor(Qt::BusyCursor);
  TakeOptions();
  try {
    ConnectSqliteLogon(options_, connection_, store_, kRole, servesDestination_);
  } catch (const std::exception& error) {
    // The busy cursor is restored on the failure path and again on success, so it never stays set
    // after Connect returns.
    QApplication::restoreOverrideCursor();
    SetStatus(QStringLiteral("Cannot Connect."), Qt::red);
    TLog::Global().Debug(error.what());
    // Falls back to "Logon" when the window has no caption.
    QMessageBox::warning(this, windowTitle().isEmpty() ? QStringLiteral("Logon") : windowTitle(), Q(error.what()));
    return false;
  }
  QApplication::restoreOverrideCursor();
  SetStatus(Q(SuccessStatusText(mode_)), QColor(0, 128, 0));
  // Whether a success closes the form with accept depends on the mode. Otherwise the form stays
  // open and shows the green status.
  if (ClosesOnSuccess(mode_)) accept();
  return true;
}

void TSqliteLogonForm::NewDatabase() {
  QFileDialog dialog(this, QStringLiteral("New SQLite File"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(QtFileFilter(Q(std::string(kSqliteFileFilter))));
  dialog.setDefaultSuffix(Q(std::string(kSqliteDefaultExt)));
  // Cancel or an empty selection leaves the file field untouched.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString fileName = dialog.selectedFiles().constFirst();
  // The name is put into the file field before creating the file, so it stays there even when
  // creation throws and a warning is shown.
  edtSqliteFile_->SetFileName(fileName);
  try {
    CreateSqliteFile(fileName.toStdString());
  } catch (const std::exception& error) {
    QMessageBox::warning(this, dialog.windowTitle(), Q(error.what()) + Q(GetErrorSuffix(fileName.toStdString())));
  }
}

void TSqliteLogonForm::ShowHelp() {
  // The topic is built from the provider name in lower case, for example a provider "SQLite" gives
  // "logon/sqlite_logon.html".
  const QString topic = QStringLiteral("logon/") + QString::fromLatin1(connection_.ProviderName().data()).toLower() +
                        QStringLiteral("_logon.html");
  pentra::ShowHelp(this, opener_, topic);
}

void TSqliteLogonDialog::ShowModal(TSqliteConnection& connection, TDBLogonOption& options, TFormUseMode mode) {
  // Dynamic_cast on a reference throws std::bad_cast when the options are not SQLite logon
  // options. The parent is whichever window is active at the call.
  TSqliteLogonForm form(store_, dynamic_cast<TSqliteDBLogonOption&>(options), connection, mode, servesDestination_,
                        QApplication::activeWindow());
  form.exec();
}

}  // namespace pentra
