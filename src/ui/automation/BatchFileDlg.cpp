/*
 * Shows the Create Batch File dialog over a batch-file model: source and target logon panels,
 * fields for the session, log and batch files, and OK, schedule and Cancel buttons. Choosing a
 * session file passes it to the model and refills all three fields from the model's options.
 * Creating asks the model to write the batch file from the three names; on success the dialog
 * either hands the file to the scheduling callback or reports and shows it, then closes.
 */
#include "ui/automation/BatchFileDlg.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "automation/BatchFileDialogModel.h"
#include "ui/widgets/FileEdit.h"

namespace pentra {

namespace {

// Converts the UTF-8 bytes with their size, so the view needs no terminating null.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// A logon panel: the database type and side, and the logon's command-line options.
QFrame* LogonPanel(const char* name, const std::string& caption, const std::string& text, QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameShape(QFrame::StyledPanel);
  auto* title = new QLabel(Text(caption), panel);
  title->setObjectName(QStringLiteral("lblCaption"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  auto* options = new QLabel(Text(text), panel);
  options->setObjectName(QStringLiteral("lblLogon"));
  options->setWordWrap(true);
  // The options can be selected and copied with the mouse.
  options->setTextInteractionFlags(Qt::TextSelectableByMouse);
  options->setEnabled(!caption.empty());  // a side without a database only says so
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(title);
  layout->addWidget(options);
  layout->addStretch();
  panel->setMinimumHeight(64);
  return panel;
}

TFileEdit* FileField(const char* name, std::string_view filter, std::string_view extension, bool save, QWidget* parent) {
  auto* field = new TFileEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  // The inner edit takes the field's name plus "Text", so each part can be found by its own name.
  field->Edit()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Text"));
  field->SetFilter(Text(filter), Text(extension));
  field->SetSaveMode(save);
  field->setMinimumWidth(460);
  return field;
}

}  // namespace

TBatchFileDlg::TBatchFileDlg(TBatchFileDialogModel& model, TFileShower showFile,
                             std::function<void(QWidget*, const QString&)> scheduleTask, QWidget* parent)
    : QDialog(parent),
      model_(model),
      showFile_(std::move(showFile)),
      scheduleTask_(std::move(scheduleTask)),
      edtSessionFile_(FileField("edtSessionFile", TBatchFileDialogModel::kSessionFilter, "xif", false, this)),
      edtLogFile_(FileField("edtLogFile", TBatchFileDialogModel::kLogFilter, "log", true, this)),
      edtBatchFile_(FileField("edtBatchFile", TLogonBatchFileCreator::kFilter, TLogonBatchFileCreator::kDefaultExtension,
                              true, this)) {
  setObjectName(QStringLiteral("BatchFileDlg"));
  setWindowTitle(QStringLiteral("Create Batch File"));

  auto* panels = new QHBoxLayout;
  panels->addWidget(LogonPanel("pnlSourceDB", model.SourceCaption(), model.SourceText(), this), 1);
  panels->addWidget(LogonPanel("pnlTargetDB", model.TargetCaption(), model.TargetText(), this), 1);

  auto* fields = new QGridLayout;
  // Each row pairs a label with its field; the label's buddy is the field's edit, so the label's
  // mnemonic focuses it. The session label's text comes from the model.
  const std::pair<QString, TFileEdit*> rows[] = {{Text(model.SessionFileLabel()), edtSessionFile_},
                                                 {QStringLiteral("Log File"), edtLogFile_},
                                                 {QStringLiteral("Batch File"), edtBatchFile_}};
  const char* labelNames[] = {"lblSessionFile", "lblLogFile", "lblBatchFile"};
  for (int row = 0; row < 3; ++row) {
    auto* label = new QLabel(rows[row].first, this);
    label->setObjectName(QString::fromLatin1(labelNames[row]));
    label->setBuddy(rows[row].second->Edit());
    fields->addWidget(label, row, 0);
    fields->addWidget(rows[row].second, row, 1);
  }
  fields->setColumnStretch(1, 1);
  // The model may change the other presets for a new session file, and ShowPresets rewrites all
  // three fields, so log and batch names typed earlier are replaced.
  connect(edtSessionFile_, &TFileEdit::FileChosen, this, &TBatchFileDlg::SetSessionFile);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setDefault(true);
  // "&&" shows a literal ampersand and "&S" makes S the mnemonic.
  auto* schedule = new QPushButton(QStringLiteral("Create && &Schedule Task"), this);
  schedule->setObjectName(QStringLiteral("btnCreateAndScheduleTask"));
  buttons->addButton(schedule, QDialogButtonBox::ActionRole);
  buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
  // The box's accepted signal is left unconnected, so OK closes the dialog only through Create.
  connect(ok, &QPushButton::clicked, this, [this] { Create(false); });
  connect(schedule, &QPushButton::clicked, this, [this] { Create(true); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(panels);
  layout->addSpacing(6);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addWidget(buttons);
  ShowPresets();
}

void TBatchFileDlg::SetSessionFile(const QString& sessionFile) {
  model_.SetSessionFile(sessionFile.toStdString());
  ShowPresets();
}

void TBatchFileDlg::ShowPresets() {
  const TLogonBatchOptions& options = model_.Options();
  edtSessionFile_->SetFileName(Text(options.SessionFile));
  edtLogFile_->SetFileName(Text(options.LogFile));
  edtBatchFile_->SetFileName(Text(options.BatchFile));
}

void TBatchFileDlg::Create(bool schedule) {
  bool created = false;
  try {
    // The names are taken from the fields as they stand, so names typed by hand are used.
    created = model_.Create(edtSessionFile_->FileName().toStdString(), edtLogFile_->FileName().toStdString(),
                            edtBatchFile_->FileName().toStdString());
  } catch (const std::exception& error) {
    QMessageBox::warning(this, windowTitle(), QString::fromUtf8(error.what()));
    return;
  }
  if (!created) {
    QMessageBox::warning(this, windowTitle(), Text(model_.Message()));
    return;
  }
  const QString script = Text(model_.Options().BatchFile);
  if (schedule) {
    // The dialog is passed as parent, so the task wizard opens over it before the dialog closes.
    scheduleTask_(this, script);
  } else {
    QMessageBox::information(this, windowTitle(), Text(model_.CreatedMessage()));
    // The file is shown over the dialog's parent, since the dialog closes right after.
    showFile_(parentWidget(), script);
  }
  accept();
}

}  // namespace pentra
