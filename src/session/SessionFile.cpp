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

// Creates the file with one empty line; the system's error text when that fails.
std::string CreateWithEmptyLine(const std::string& fileName) {
  std::ofstream out(fileName, std::ios::binary);
  if (out) out << "\r\n";
  if (out) out.flush();
  if (out) return "";
  const int error = errno;
  return error ? std::strerror(error) : "cannot write the file";
}

}  // namespace

TSessionFileNameCheck CheckSessionFileName(std::string_view typedName, std::string_view defaultExt) {
  std::string name = Trim(typedName);
  if (name.empty()) return {"", "Please choose/enter Sessoin file."};
  if (fs::path(name).parent_path().empty()) {
    name = (fs::path(DocumentsFolder()) / ReplaceAll(name, " ", "_")).string();
  }
  if (fs::path(name).extension().empty()) name += "." + std::string(defaultExt);
  if (fs::exists(name)) return {name, ""};
  const std::string reason = CreateWithEmptyLine(name);
  if (!reason.empty()) {
    return {name, "Can not create Session file \"" + name + "\": " + reason + ", please select another file."};
  }
  return {name, ""};
}

}  // namespace pentra
