/*
 * Builds the URL page and routes its controls to a TUrlPage created over the dialog itself. Edits
 * and buttons call into the page. The page drives the dialog back through the TUrlControls
 * methods: text, focus, saving state, progress, messages and Next. The wizard hands a URL in with
 * ShowUrl and takes the result with AcceptUrl. Calls sent through Post run later on the dialog's
 * event loop.
 */
#include "ui/source/OpenUrlDlg.h"

#include <algorithm>
#include <climits>

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "ui/source/ErrorReport.h"
#include "ui/widgets/Named.h"

namespace pentra {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The widgets are made in the initializer list, so they all exist before the body lays them out
// and creates page_.
TOpenUrlDlg::TOpenUrlDlg(QWidget* parent)
    : TWizardDlg(parent),
      edtUrl_(Named(new QLineEdit(this), "edtUrl")),
      edtSaveToFileName_(Named(new QLineEdit(this), "edtSaveToFileName")),
      btnSaveFile_(Named(new QPushButton(QStringLiteral("Save &File"), this), "btnSaveFile")),
      btnStopSave_(Named(new QPushButton(QStringLiteral("&Stop"), this), "btnStopSave")),
      pgSaveFile_(Named(new QProgressBar(this), "pgSaveFile")),
      lblPercent_(Named(new QLabel(this), "lblPercent")),
      lblMessage_(Named(new QLabel(this), "lblMessage")),
      lblNotify_(Named(new QLabel(this), "lblNotify")) {
  auto* grid = new QGridLayout;
  auto* urlLabel = new QLabel(QStringLiteral("&Url:"), this);
  urlLabel->setBuddy(edtUrl_);
  grid->addWidget(urlLabel, 0, 0);
  grid->addWidget(edtUrl_, 0, 1, 1, 2);
  auto* saveLabel = new QLabel(QStringLiteral("Save &To: "), this);
  saveLabel->setBuddy(edtSaveToFileName_);
  auto* browse = Named(new QToolButton(this), "btnSaveToFileName");
  browse->setText(QStringLiteral("..."));
  browse->setToolTip(QStringLiteral("Browse"));
  grid->addWidget(saveLabel, 1, 0);
  grid->addWidget(edtSaveToFileName_, 1, 1);
  grid->addWidget(browse, 1, 2);
  auto* buttons = new QHBoxLayout;
  btnSaveFile_->setAutoDefault(false);
  btnStopSave_->setAutoDefault(false);
  btnStopSave_->setToolTip(QStringLiteral("Stop Save"));
  // Stop stays disabled until ShowSaving(true) swaps the two buttons.
  btnStopSave_->setEnabled(false);
  buttons->addStretch(1);
  buttons->addWidget(btnSaveFile_);
  buttons->addWidget(btnStopSave_);
  grid->addLayout(buttons, 2, 1, 1, 2);
  auto* bar = new QHBoxLayout;
  pgSaveFile_->setTextVisible(false);
  pgSaveFile_->setRange(0, 100);
  pgSaveFile_->setValue(0);
  // The width fits "100 %  ", so the bar does not shift as the percentage grows.
  lblPercent_->setMinimumWidth(lblPercent_->fontMetrics().horizontalAdvance(QStringLiteral("100 %  ")));
  bar->addWidget(pgSaveFile_, 1);
  bar->addWidget(lblPercent_);
  grid->addLayout(bar, 3, 0, 1, 3);
  lblMessage_->setStyleSheet(QStringLiteral("color: blue"));
  grid->addWidget(lblMessage_, 4, 0, 1, 3);
  grid->addWidget(lblNotify_, 5, 0, 1, 3);
  auto* folder = Named(new QLabel(Q(TUrlPage::DownloadFolderHint()), this), "lblDownloadFolder");
  folder->setWordWrap(true);
  folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
  grid->addWidget(folder, 6, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  WorkArea()->addLayout(grid);
  WorkArea()->addStretch(1);

  SetFirstInput(edtUrl_);
  // The page is created only after every control exists. The connections below capture this and
  // reach page_ through it.
  page_ = std::make_unique<TUrlPage>(*this);
  connect(edtUrl_, &QLineEdit::textChanged, this, [this] { page_->UrlChanged(); });
  connect(btnSaveFile_, &QPushButton::clicked, this, [this] { page_->SaveFile(); });
  connect(btnStopSave_, &QPushButton::clicked, this, [this] { page_->Stop(); });
  connect(browse, &QToolButton::clicked, this, &TOpenUrlDlg::BrowseSaveTo);
}

TOpenUrlDlg::~TOpenUrlDlg() = default;

void TOpenUrlDlg::reject() {
  // Stop comes before the base class closes the dialog.
  page_->Stop();
  TWizardDlg::reject();
}

void TOpenUrlDlg::BrowseSaveTo() {
  // The dialog opens at the current Save To text. Cancelling returns an empty name, which leaves
  // the field as it was.
  const QString file = QFileDialog::getSaveFileName(this, QString(), edtSaveToFileName_->text().trimmed(),
                                                    QStringLiteral("XML files (*.xml);;All files (*)"));
  if (!file.isEmpty()) edtSaveToFileName_->setText(file);
}

void TOpenUrlDlg::ShowUrl(const std::string& url, const std::string& file) {
  SetUrl(url);
  SetSaveTo(file);
}

// When the page refuses, file and url are left untouched and false comes back. Otherwise both get
// the trimmed texts.
bool TOpenUrlDlg::AcceptUrl(std::string& file, std::string& url) {
  if (!page_->Accept()) return false;
  file = SaveTo();
  url = Url();
  return true;
}

std::string TOpenUrlDlg::Url() const { return edtUrl_->text().trimmed().toStdString(); }

void TOpenUrlDlg::SetUrl(const std::string& url) {
  // Blocking keeps a URL set from code from calling UrlChanged.
  const QSignalBlocker quiet(edtUrl_);
  edtUrl_->setText(Q(url));
}

void TOpenUrlDlg::FocusUrl() { edtUrl_->setFocus(); }

std::string TOpenUrlDlg::SaveTo() const { return edtSaveToFileName_->text().trimmed().toStdString(); }

void TOpenUrlDlg::SetSaveTo(const std::string& file) { edtSaveToFileName_->setText(Q(file)); }

void TOpenUrlDlg::FocusSaveTo() { edtSaveToFileName_->setFocus(); }

void TOpenUrlDlg::ShowSaving(bool saving) {
  btnSaveFile_->setEnabled(!saving);
  btnStopSave_->setEnabled(saving);
  // A busy cursor is shown while a download runs and removed when it ends.
  if (saving)
    setCursor(Qt::BusyCursor);
  else
    unsetCursor();
}

void TOpenUrlDlg::ShowProgress(const TProgressState& progress) {
  // The bar counts in steps that fit its int range, whatever the size of the file.
  const int64_t step = std::max<int64_t>(progress.Maximum, 1) / INT_MAX + 1;
  pgSaveFile_->setRange(0, static_cast<int>(std::max<int64_t>(progress.Maximum, 1) / step));
  pgSaveFile_->setValue(static_cast<int>(progress.Position / step));
  lblPercent_->setText(Q(progress.Percent));
  lblMessage_->setText(Q(progress.Status));
  lblNotify_->setText(Q(progress.Info));
  // The label's tooltip repeats the same Info text.
  lblNotify_->setToolTip(Q(progress.Info));
}

void TOpenUrlDlg::ShowMessage(const std::string& text) { QMessageBox::warning(this, QStringLiteral("Pentravisor"), Q(text)); }

void TOpenUrlDlg::ReportError(const std::string& text) { ReportPageError(this, text); }

// Going on is a click on Next, just as if the user had clicked it.
void TOpenUrlDlg::GoOn() { NextButton()->click(); }

// The call is queued to the dialog's thread and runs after the current event.
void TOpenUrlDlg::Post(std::function<void()> call) { QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection); }

}  // namespace pentra
