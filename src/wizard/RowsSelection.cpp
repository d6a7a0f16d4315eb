/*
 * Maps between the stored row-selection options and the page's fields. The stored type text picks
 * an entry of Choices; counts are doubles on the page and ints in the options.
 */
#include "wizard/RowsSelection.h"

#include <cmath>

#include "app/TextUtils.h"
#include "session/ConvertRowsSelectOptions.h"

namespace pentra {

const std::vector<std::string>& TRowsSelection::Choices() {
  static const std::vector<std::string> choices = {"All", "Part"};
  return choices;
}

void TRowsSelection::Load(const TConvertRowsSelectOptions& options) {
  Choice = 0;
  for (size_t i = 0; i < Choices().size(); ++i) {
    // No match leaves 0, which is "All".
    if (SameText(Choices()[i], options.LoadRowsType)) Choice = static_cast<int>(i);
  }
  Count = options.LoadRows;
  Skip = options.SkipRows;
}

void TRowsSelection::Save(TConvertRowsSelectOptions& options) const {
  options.LoadRowsType = ChoiceText();
  // lround rounds halves away from zero: 2.5 saves as 3.
  options.LoadRows = ChoiceText() != "All" ? static_cast<int>(std::lround(Count)) : 0;
  options.SkipRows = static_cast<int>(std::lround(Skip));
}

}  // namespace pentra
