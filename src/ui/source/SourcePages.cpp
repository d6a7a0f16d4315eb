/*
 * Registers the XML, URL and folder source pages with the wizard, each under a name with a factory
 * that makes a new dialog. It also registers the XML and folder pages' UI packages and controllers
 * with TRttiUtil by class.
 */
#include "ui/source/SourcePages.h"

#include "app/RttiUtil.h"
#include "ui/source/FolderChoiceController.h"
#include "ui/source/FolderChoiceUIPackage.h"
#include "ui/source/OpenFolderDlg.h"
#include "ui/source/OpenUrlDlg.h"
#include "ui/source/OpenXmlDlg.h"
#include "ui/source/XmlSourceController.h"
#include "ui/source/XmlSourceUIPackage.h"
#include "ui/wizard/WizardPages.h"

namespace pentra {

void RegisterSourcePages() {
  RegisterWizardPage("OpenXmlDlg", [] { return new TOpenXmlDlg; });
  TRttiUtil::Register<TXmlSourceUIPackage>();
  TRttiUtil::Register<TXmlSourceController>();
  RegisterWizardPage("OpenUrlDlg", [] { return new TOpenUrlDlg; });
  RegisterWizardPage("OpenFolderDlg", [] { return new TOpenFolderDlg; });
  TRttiUtil::Register<TFolderChoiceUIPackage>();
  TRttiUtil::Register<TFolderChoiceController>();
}

}  // namespace pentra
