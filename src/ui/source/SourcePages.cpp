#include "ui/source/SourcePages.h"

#include "app/RttiUtil.h"
#include "ui/source/OpenXmlDlg.h"
#include "ui/source/XmlSourceController.h"
#include "ui/source/XmlSourceUIPackage.h"
#include "ui/wizard/WizardPages.h"

namespace pentra {

void RegisterSourcePages() {
  RegisterWizardPage("OpenXmlDlg", [] { return new TOpenXmlDlg; });
  TRttiUtil::Register<TXmlSourceUIPackage>();
  TRttiUtil::Register<TXmlSourceController>();
}

}  // namespace pentra
