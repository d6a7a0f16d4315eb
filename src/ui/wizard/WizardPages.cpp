/*
 * Keeps a process-wide map from page class name to a creator, through which the wizard makes its
 * pages by name. The map is a function-local static, so it exists before the first registration
 * whatever the order of static initialisation. RegisterWizardClasses fills it once, and also
 * registers the UI packages and controllers with TRttiUtil and hands over to the source and
 * destination modules for their own classes.
 */
#include "ui/wizard/WizardPages.h"

#include <map>
#include <mutex>

#include "app/RttiUtil.h"
#include "ui/destination/DestinationPages.h"
#include "ui/source/SourcePages.h"
#include "ui/wizard/ConvertDlg.h"
#include "ui/wizard/ExecuteController.h"
#include "ui/wizard/GridPreviewController.h"
#include "ui/wizard/MiscController.h"
#include "ui/wizard/OutputAllDlg.h"
#include "ui/wizard/PartPackages.h"
#include "ui/wizard/PreviewSummaryDlg.h"
#include "ui/wizard/RowsSelectController.h"

namespace pentra {

namespace {

std::map<std::string, TWizardPageCreator>& Pages() {
  // Built on first use, so registrations from other translation units never meet an unconstructed
  // map.
  static std::map<std::string, TWizardPageCreator> pages;
  return pages;
}

template <typename T>
TWizardPageCreator Creator() {
  // Each call makes a new heap object, which the caller of NewWizardPage owns.
  return [] { return new T; };
}

}  // namespace

// Registering a name again replaces its earlier creator.
void RegisterWizardPage(const std::string& className, TWizardPageCreator creator) { Pages()[className] = std::move(creator); }

bool IsWizardPageRegistered(const std::string& className) { return Pages().count(className) > 0; }

TWizardDlg* NewWizardPage(const std::string& className) {
  const auto found = Pages().find(className);
  // find rather than operator[], so asking for an unknown name adds no empty creator and yields
  // null.
  return found == Pages().end() ? nullptr : found->second();
}

void RegisterWizardClasses() {
  static std::once_flag once;
  // After the first call, later calls, also from other threads, do nothing; a concurrent caller
  // waits until the first has finished.
  std::call_once(once, [] {
    RegisterWizardPage("PreviewSummaryDlg", Creator<TPreviewSummaryDlg>());
    RegisterWizardPage("SimpleSummaryDlg", Creator<TSimpleSummaryDlg>());
    RegisterWizardPage("OutputDlg", Creator<TOutputDlg>());
    RegisterWizardPage("OutputAllDlg", Creator<TOutputAllDlg>());
    TRttiUtil::Register<TConvertRowsSelectUIPackage>();
    TRttiUtil::Register<TConvertRowsSelectController>();
    TRttiUtil::Register<TConvertMiscUIPackage>();
    TRttiUtil::Register<TConvertMiscController>();
    TRttiUtil::Register<TGridPreviewUIPackage>();
    TRttiUtil::Register<TGridPreviewController>();
    TRttiUtil::Register<TConvertExecuteUIPackage>();
    TRttiUtil::Register<TConvertSessionExecuteController>();
    TRttiUtil::Register<TNItemConvertExecuteUIPackage>();
    TRttiUtil::Register<TNItemConvertSessionExecuteController>();
    RegisterSourcePages();
    RegisterDestinationClasses();
  });
}

}  // namespace pentra
