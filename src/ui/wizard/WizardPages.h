#pragma once
// The wizard's pages by class name: a page joins the wizard by registering its class here
// under the name the wizard object factory gives for its item type and role.
#include <functional>
#include <string>

namespace pentra {

class TWizardDlg;

using TWizardPageCreator = std::function<TWizardDlg*()>;

void RegisterWizardPage(const std::string& className, TWizardPageCreator creator);
bool IsWizardPageRegistered(const std::string& className);
// A new page of the class (owned by the caller); null when none is registered.
TWizardDlg* NewWizardPage(const std::string& className);

// Registers the pages, packages and controllers of this module (idempotent).
void RegisterWizardClasses();

}  // namespace pentra
