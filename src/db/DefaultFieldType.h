#pragma once
// The DefaultFieldType setting (config.ini, section [DBImport]): when not empty, the column
// type of every text field and of columns without a type. The program's settings set it at
// start-up and when the user confirms the options.
#include <string>

namespace pentra {

std::string DefaultFieldTypeSetting();
void SetDefaultFieldTypeSetting(std::string type);

}  // namespace pentra
