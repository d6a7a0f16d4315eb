#pragma once
// The rules of the "Options" dialog: the two type names it offers, the one it preselects,
// and what "OK" writes.
#include <string>
#include <vector>

namespace pentra {

class TTableCreator;

struct TLoadOptionChoice {
  // The creator's built-in text-column type and its dialect's large-text type, lower case.
  std::vector<std::string> Items;
  // The item equal, ignoring case, to the creator's current text-column type (the
  // DefaultFieldType setting when set, else the built-in type); empty when none is.
  std::string Selected;
};

TLoadOptionChoice LoadOptionChoice(const TTableCreator& creator);

// "OK": the box's text, also an empty one, becomes DefaultFieldType in the config file at
// once and for the tables created from now on; empty removes the override.
void ApplyDefaultFieldType(const std::string& configPath, const std::string& fieldType);

}  // namespace pentra
