/*
 * Builds the update-check result dialog. It shows the bold headline and the link introduction from
 * the update info, and a link to the given page. Both link widgets are hidden when the address is
 * empty. A "Do not remind me again" box starts from the stored setting and writes each toggle
 * straight back to the store. Close has the reject role.
 */
#include "ui/dialogs/UpdateNotifyForm.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/SettingsApp.h"
#include "ui/widgets/HyperLink.h"

namespace pentra {

TUpdateNotifyForm::TUpdateNotifyForm(const TUpdateInfo& info, const QString& caption, const QString& pageAddress,
                                     TRegistryStore& store, QWidget* parent)
    : QDialog(parent), lblHeadline_(new QLabel(this)), lblLinkIntro_(new QLabel(this)), lnkPage_(new THyperLink(this)),
      chkNotRemind_(new QCheckBox(QStringLiteral("Do not remind me again"), this)) {
  setObjectName(QStringLiteral("UpdateNotifyForm"));
  setWindowTitle(caption);
  lblHeadline_->setObjectName(QStringLiteral("lblHeadline"));
  lblHeadline_->setText(QString::fromStdString(info.Headline()));
  QFont headlineFont = lblHeadline_->font();
  headlineFont.setBold(true);
  lblHeadline_->setFont(headlineFont);
  lblLinkIntro_->setObjectName(QStringLiteral("lblLinkIntro"));
  lblLinkIntro_->setText(QString::fromStdString(info.LinkIntro()));
  lnkPage_->setObjectName(QStringLiteral("lnkPage"));
  lnkPage_->SetAddress(pageAddress);
  lblLinkIntro_->setVisible(!pageAddress.isEmpty());
  lnkPage_->setVisible(!pageAddress.isEmpty());
  chkNotRemind_->setObjectName(QStringLiteral("chkNotRemind"));
  TAppSettings settings(store);
  // An unset setting shows as unchecked.
  chkNotRemind_->setChecked(settings.NotNotifyUpdate().value_or(false));
  // The lambda captures the store by reference, so the store must outlive the dialog for a toggle
  // to be safe.
  connect(chkNotRemind_, &QCheckBox::toggled, this, [&store](bool checked) { TAppSettings(store).SetNotNotifyUpdate(checked); });

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("btnClose"));
  close->setDefault(true);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* link = new QHBoxLayout;
  link->addWidget(lblLinkIntro_);
  link->addWidget(lnkPage_);
  link->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblHeadline_);
  layout->addLayout(link);
  layout->addSpacing(8);
  layout->addWidget(chkNotRemind_);
  layout->addWidget(buttons);
}

// Passes the opener on to the link, which uses it when the user follows the page address.
void TUpdateNotifyForm::SetOpener(TShellOpener opener) { lnkPage_->SetOpener(std::move(opener)); }

}  // namespace pentra
