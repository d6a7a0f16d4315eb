/*
 * Asks where to save a conversion session and saves it before closing. OK and "Save && Make Batch
 * File" both run Save, which checks the name with CheckSessionFileName, writes the session with
 * SaveSessionAs and only then accepts. Any failure shows a warning and keeps the dialog open.
 * Browse fills the name box from a save-file dialog using the session's filter and default
 * extension.
 */
#include "ui/dialogs/SaveSessionDlg.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include "session/ConvertSession.h"
#include "session/SessionFile.h"
#include "ui/widgets/FileEdit.h"
#include "wizard/SaveSessionFlow.h"

namespace pentra {

TSaveSessionDlg::TSaveSessionDlg(TConvertSession& session, const TDBLogonOption* targetLogon, bool canMakeBatchFile,
                                 QWidget* parent)
    : QDialog(parent), session_(session), targetLogon_(targetLogon), edtSessionFile_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("SaveSessionDlg"));
  setWindowTitle(QStringLiteral("Save Session"));
  auto* description = new QLabel(QString::fromStdString(SaveDialogDescription(session)), this);
  description->setObjectName(QStringLiteral("lblDescription"));
  description->setWordWrap(true);
  description->setTextInteractionFlags(Qt::TextSelectableByMouse);
  edtSessionFile_->setObjectName(QStringLiteral("edtSessionFile"));
  edtSessionFile_->setText(QString::fromStdString(session.FileName()));
  edtSessionFile_->setMinimumWidth(420);
  auto* browse = new QToolButton(this);
  browse->setObjectName(QStringLiteral("btnBrowse"));
  browse->setText(QStringLiteral("..."));
  browse->setToolTip(QStringLiteral("Browse"));
  connect(browse, &QToolButton::clicked, this, &TSaveSessionDlg::Browse);
  auto* label = new QLabel(QStringLiteral("Session &File"), this);
  label->setBuddy(edtSessionFile_);

  auto* buttons = new QDialogButtonBox(this);
  // The standard Ok button is not tied to accept; its click runs Save, so the dialog closes only
  // after a successful check and save.
  QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
  ok->setObjectName(QStringLiteral("btnOK"));
  // The doubled ampersand shows as a single & on the button, while &B makes B its shortcut.
  auto* batch = new QPushButton(QStringLiteral("Save && Make &Batch File"), this);
  batch->setObjectName(QStringLiteral("btnSaveAndMakeBatchFile"));
  batch->setEnabled(canMakeBatchFile);
  if (!canMakeBatchFile) batch->setToolTip(QStringLiteral("Batch files are not available in this version"));
  buttons->addButton(batch, QDialogButtonBox::ActionRole);
  buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
  connect(ok, &QPushButton::clicked, this, [this] { Save(false); });
  connect(batch, &QPushButton::clicked, this, [this] { Save(true); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QGridLayout(this);
  layout->addWidget(description, 0, 0, 1, 3);
  layout->addWidget(label, 1, 0);
  layout->addWidget(edtSessionFile_, 1, 1);
  layout->addWidget(browse, 1, 2);
  layout->addWidget(buttons, 2, 0, 1, 3);
  layout->setColumnStretch(1, 1);
}

QString TSaveSessionDlg::FileName() const { return edtSessionFile_->text(); }

void TSaveSessionDlg::Browse() {
  QFileDialog dialog(this, QStringLiteral("Session File"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(QtFileFilter(QString::fromStdString(session_.Filter())));
  dialog.setDefaultSuffix(QString::fromStdString(session_.DefaultExt()));
  // A non-blank name, trimmed, preselects the file in the save dialog. Cancel or an empty
  // selection leaves the box unchanged.
  if (!FileName().trimmed().isEmpty()) dialog.selectFile(FileName().trimmed());
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    edtSessionFile_->setText(dialog.selectedFiles().constFirst());
}

void TSaveSessionDlg::Save(bool makeBatchFile) {
  // The check may return an adjusted name, which is put back into the box even when an error is
  // also reported, so the user sees the adjusted name.
  const TSessionFileNameCheck check = CheckSessionFileName(FileName().toStdString(), session_.DefaultExt());
  if (!check.fileName.empty()) edtSessionFile_->setText(QString::fromStdString(check.fileName));
  if (!check.error.empty()) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(check.error));
    edtSessionFile_->setFocus();
    return;
  }
  try {
    // makeBatchFile_ becomes true only when SaveSessionAs returned true and the batch button was
    // used. A thrown error warns and leaves the dialog open.
    makeBatchFile_ = SaveSessionAs(session_, check.fileName, targetLogon_) && makeBatchFile;
  } catch (const std::exception& error) {
    QMessageBox::warning(this, windowTitle(), QString::fromUtf8(error.what()));
    return;
  }
  accept();
}

}  // namespace pentra
