#pragma once
// The result of an update check: "Upgrade Notify" when the automatic check found an update,
// "Check Update" when the user asked. It tells whether a newer version exists, links to
// the product's page and lets the user stop the automatic reminder.
#include <QDialog>

#include "settings/UpdateCheck.h"
#include "ui/common/ShellOpener.h"

class QCheckBox;
class QLabel;

namespace pentra {

class THyperLink;
class TRegistryStore;

class TUpdateNotifyForm : public QDialog {
  Q_OBJECT
public:
  static constexpr const char* kNotifyCaption = "Upgrade Notify";
  static constexpr const char* kCheckCaption = "Check Update";

  // pageAddress: the product's web page (download or news); without one no link is shown.
  TUpdateNotifyForm(const TUpdateInfo& info, const QString& caption, const QString& pageAddress,
                    TRegistryStore& store, QWidget* parent = nullptr);

  void SetOpener(TShellOpener opener);

private:
  QLabel* lblHeadline_;
  QLabel* lblLinkIntro_;
  THyperLink* lnkPage_;
  QCheckBox* chkNotRemind_;
};

}  // namespace pentra
