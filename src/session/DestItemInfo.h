#pragma once
// One destination field of the field map.
#include <string>

namespace pentra {

struct TDestItemInfo {
  std::string FieldName;
  std::string Format;
  std::string NullIf;
  bool IsKey = false;
};

}  // namespace pentra
