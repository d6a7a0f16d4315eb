#pragma once
// The pages and steps of each wizard kind: which pages a 1 To 1 wizard (source from a file
// or from a URL) and an N To 1 wizard have, in order, with the item type and role each page
// is made for, and the step list the pages show.
#include <string>
#include <vector>

namespace pentra {

class TConvertTypeOptions;

enum class TWizardPageKind { OpenUrl, OpenFile, OpenFolder, FirstFile, SetTable, Summary, Convert };

struct TWizardPageInfo {
  TWizardPageKind Kind;
  std::string ItemType;  // the type the page is made for ("Xml", "XmlSet", "Table")
  std::string Role;      // the dialog role ("Url", "Source", "SourceSet", "SourceFirst", "Dest", "Summary", "Convert")
};

struct TWizardStep {
  std::string Caption;
  std::string Comment;
  bool operator==(const TWizardStep&) const = default;
};

struct TWizardPlan {
  std::vector<TWizardPageInfo> Pages;
  std::vector<TWizardStep> Steps;  // one per page, in page order

  // The position of the page of that kind; -1 when the wizard has none.
  int IndexOf(TWizardPageKind kind) const;
};

// Raises the factory's message for type options of no wizard kind (N To N and unknown).
TWizardPlan PlanWizard(const TConvertTypeOptions& type);

}  // namespace pentra
