#pragma once
// The "Convert Rows " part of the summary page: "All" or "Part", with the row count and
// the rows to skip shown only for "Part", and what the part loads and saves.
#include <string>
#include <vector>

namespace pentra {

class TConvertRowsSelectOptions;

class TRowsSelection {
public:
  static const std::vector<std::string>& Choices();  // "All", "Part"

  int Choice = 0;      // position in Choices
  double Count = 0;    // the row count field
  double Skip = 0;     // the "Skip Rows" field

  // The count field, "Skip Rows" and its label are shown for any choice but the first.
  bool PartShown() const { return Choice != 0; }
  const std::string& ChoiceText() const { return Choices()[Choice]; }

  // The stored type is selected ignoring case ("All" when the list has no such entry).
  void Load(const TConvertRowsSelectOptions& options);
  // The count is saved rounded when the choice is not "All", else 0; the skip always.
  void Save(TConvertRowsSelectOptions& options) const;
};

}  // namespace pentra
