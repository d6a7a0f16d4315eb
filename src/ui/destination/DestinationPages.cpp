/*
 * Registers the set-table page's constructor under "SetTableDlg" with RegisterWizardPage, and
 * registers its two packages and two controllers with TRttiUtil.
 */
#include "ui/destination/DestinationPages.h"

#include "app/RttiUtil.h"
#include "ui/destination/DestPackages.h"
#include "ui/destination/SetTableDlg.h"
#include "ui/destination/TableDestController.h"
#include "ui/destination/TableFieldMapController.h"
#include "ui/wizard/WizardPages.h"

namespace pentra {

void RegisterDestinationClasses() {
  RegisterWizardPage("SetTableDlg", [] { return new TSetTableDlg; });
  TRttiUtil::Register<TTableDestUIPackage>();
  TRttiUtil::Register<TTableDestController>();
  TRttiUtil::Register<TFieldMapUIPackage>();
  TRttiUtil::Register<TTableFieldMapController>();
}

}  // namespace pentra
