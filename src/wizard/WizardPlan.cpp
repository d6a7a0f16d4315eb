/*
 * Builds a wizard's pages and step captions from the session kind. The add lambda pushes onto
 * Pages and Steps together, so index i of one always matches index i of the other. The source
 * pages depend on the kind and store type, while the SetTable, Summary and Convert pages end every
 * plan.
 */
#include "wizard/WizardPlan.h"

#include "app/Error.h"
#include "session/ConvertTypeOptions.h"
#include "session/SessionObjectFactory.h"

namespace pentra {

// A linear search that returns the first page of that kind, or -1.
int TWizardPlan::IndexOf(TWizardPageKind kind) const {
  for (size_t i = 0; i < Pages.size(); ++i) {
    if (Pages[i].Kind == kind) return static_cast<int>(i);
  }
  return -1;
}

TWizardPlan PlanWizard(const TConvertTypeOptions& type) {
  TWizardPlan plan;
  const auto add = [&plan](TWizardPageKind kind, const std::string& itemType, const std::string& role,
                           const std::string& caption, const std::string& comment) {
    plan.Pages.push_back({kind, itemType, role});
    plan.Steps.push_back({caption, comment});
  };
  switch (TConvertSessionObjectFactory::KindOf(type, "NewWizard")) {
    case TSessionKind::OneToOne:
      // A URL source gives five pages (OpenUrl, OpenFile, SetTable, Summary, Convert); a file
      // source gives four.
      if (type.SourceStoreType == "Url") {
        add(TWizardPageKind::OpenUrl, type.SourceType, "Url", "Url", "Open Url");
        add(TWizardPageKind::OpenFile, type.SourceType, "Source", "Source", "Config Source");
      } else {
        add(TWizardPageKind::OpenFile, type.SourceType, "Source", "Source", "Open Source");
      }
      break;
    case TSessionKind::NToOne:
      add(TWizardPageKind::OpenFolder, type.SourceType, "SourceSet", "Open Source", "Open Source Set");
      // The FirstFile page is added only when the set's item type is a file item type.
      if (TConvertSessionObjectFactory::IsFileItemType(TConvertTypeOptions::ItemTypeOf(type.SourceType)))
        add(TWizardPageKind::FirstFile, type.SourceType, "SourceFirst", "Source Config", "Config Source");
      break;
    case TSessionKind::NToN:
      throw Error("TConvertSessionObjectFactory.NewWizard Error ConvertTypeOptions: " + type.TypeText());
  }
  add(TWizardPageKind::SetTable, type.DestType, "Dest", "Target", "Set Target");
  add(TWizardPageKind::Summary, type.DestType, "Summary", "Summary", "Summary");
  // The Convert page is made for the source type, while SetTable and Summary use the destination
  // type.
  add(TWizardPageKind::Convert, type.SourceType, "Convert", "Convert", "Convert Data");
  return plan;
}

}  // namespace pentra
