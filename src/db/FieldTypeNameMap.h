#pragma once
// Maps field types to the column type names of a destination database kind.
#include <map>
#include <string>
#include <string_view>

namespace pentra {

class TFieldTypeNameMap {
public:
  // Chooses the map of the kind ("sqlite" in any case, normalised like class names).
  void SelectDatabase(std::string_view kind);
  // The column type of a field type name ("ftString"): the DefaultFieldType setting for
  // text fields when set, else the map's value, else its "unknown" value; empty when no
  // map is selected.
  std::string GetColumnType(std::string_view fieldTypeName) const;
  // "ftLargeint" -> "largeint".
  static std::string FieldTypeKey(std::string_view fieldTypeName);

private:
  const std::map<std::string, std::string, std::less<>>* map_ = nullptr;
};

}  // namespace pentra
