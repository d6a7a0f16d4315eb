#include "session/SessionFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "app/FileUtils.h"
#include "app/TextUtils.h"

namespace pentra {

namespace fs = std::filesystem;

std::string DetectSection(const std::string& fileName) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kSections{{
      {"[load]", "Load"},
      {"[unload]", "Unload"},
      {"[import]", "Import"},
      {"[export]", "Export"},
      {"[convert]", "Convert"},
  }};
  std::string text;
  try {
    text = ToLowerAscii(LoadText(fileName));
  } catch (const std::exception&) {
    return "";
  }
  for (const auto& [header, section] : kSections) {
    if (text.find(header) != std::string::npos) return std::string(section);
  }
  return "";
}

namespace {

// Whether a new file can be written under the name: a trial file is made and removed again,
// so a first save leaves neither an empty file nor its backup. The system's error text when
// it cannot.
std::string TryCreate(const std::string& fileName) {
  if (!std::ofstream(fileName, std::ios::binary)) {
    const int error = errno;
    return error ? std::strerror(error) : "cannot write the file";
  }
  std::error_code ignored;
  fs::remove(fileName, ignored);
  return "";
}

}  // namespace

TSessionFileNameCheck CheckSessionFileName(std::string_view typedName, std::string_view defaultExt) {
  std::string name = Trim(typedName);
  if (name.empty()) return {"", "Please choose or enter the session file."};
  if (fs::path(name).parent_path().empty()) {
    name = (fs::path(DocumentsFolder()) / ReplaceAll(name, " ", "_")).string();
  }
  if (fs::path(name).extension().empty()) name += "." + std::string(defaultExt);
  if (fs::exists(name)) return {name, ""};
  const std::string reason = TryCreate(name);
  if (!reason.empty()) {
    return {name, "Can not create Session file \"" + name + "\": " + reason + ", please select another file."};
  }
  return {name, ""};
}

}  // namespace pentra
