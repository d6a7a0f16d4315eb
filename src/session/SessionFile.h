#pragma once
// Facts of a session file that do not belong to one model: which section holds the session,
// and the name rules of the save dialog.
#include <string>
#include <string_view>

namespace pentra {

// The section of a session file: the whole text, lowered, is searched for "[load]", then
// "[unload]", "[import]", "[export]", "[convert]"; the first found gives "Load", "Unload",
// "Import", "Export" or "Convert". Empty when none is found or the file cannot be read.
std::string DetectSection(const std::string& fileName);

// The outcome of the save dialog's name check: the final file name, or the message the
// dialog shows (then the dialog stays open).
struct TSessionFileNameCheck {
  std::string fileName;
  std::string error;
};

// Checks the name typed into the save dialog: a bare name goes into the documents folder
// with its blanks turned into "_"; a name without extension gets the kind's default one; a
// file that does not exist yet must be one that can be created (the trial leaves nothing).
TSessionFileNameCheck CheckSessionFileName(std::string_view typedName, std::string_view defaultExt);

}  // namespace pentra
