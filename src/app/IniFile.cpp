#include "app/IniFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/Error.h"
#include "app/TextUtils.h"
#include "app/Utf8.h"

namespace pentra {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr size_t kNone = static_cast<size_t>(-1);

// The file as lines without their line ends; a byte-order mark is kept aside.
struct IniText {
  std::string bom;
  std::vector<std::string> lines;
};

IniText Load(const std::string& path) {
  IniText ini;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ini;
  std::ostringstream content;
  content << in.rdbuf();
  std::string_view text = content.view();
  if (text.starts_with(kBom)) {
    ini.bom = kBom;
    text.remove_prefix(kBom.size());
  }
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    ini.lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return ini;
}

// The permissions a new file gets from the process's file mode mask.
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("Umask:")) return 0666 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  }
  return 0644;
}

// Writes beside the file and renames over it, so a failed write never leaves half a file.
// The temporary file is private from the moment it exists and takes the file's
// permissions before its first byte, so a file that holds a password is never readable by
// others, not even for a moment.
void Save(const std::string& path, const IniText& ini) {
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());  // mode 0600
  if (fd < 0) throw Error("Cannot write file \"" + path + "\"");
  struct stat existing {};
  ::fchmod(fd, ::stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : NewFileMode());
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    ::close(fd);
    std::remove(temporary.c_str());
    throw Error("Cannot write file \"" + path + "\"");
  }
  bool written = std::fwrite(ini.bom.data(), 1, ini.bom.size(), file) == ini.bom.size();
  for (const auto& line : ini.lines)
    written = written && std::fwrite(line.data(), 1, line.size(), file) == line.size() &&
              std::fwrite("\r\n", 1, 2, file) == 2;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    throw Error("Cannot write file \"" + path + "\"");
  }
}

std::optional<std::string> SectionNameOf(std::string_view line) {
  const std::string trimmed = Trim(line);
  if (!trimmed.starts_with('[')) return std::nullopt;
  const size_t close = trimmed.find(']');
  return Trim(std::string_view(trimmed).substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

std::optional<std::string> KeyOf(std::string_view line) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  std::string key = Trim(line.substr(0, equals));
  if (key.starts_with(';') || key.starts_with('[')) return std::nullopt;
  return key;
}

size_t FindSection(const IniText& ini, std::string_view section) {
  for (size_t i = 0; i < ini.lines.size(); ++i)
    if (const auto name = SectionNameOf(ini.lines[i]); name && SameText(*name, section)) return i;
  return kNone;
}

// The line after the section's last line.
size_t SectionEnd(const IniText& ini, size_t header) {
  size_t i = header + 1;
  while (i < ini.lines.size() && !SectionNameOf(ini.lines[i])) ++i;
  return i;
}

size_t FindKey(const IniText& ini, size_t header, std::string_view key) {
  const size_t end = SectionEnd(ini, header);
  for (size_t i = header + 1; i < end; ++i)
    if (const auto name = KeyOf(ini.lines[i]); name && SameText(*name, key)) return i;
  return kNone;
}

std::optional<size_t> FindKeyLine(const IniText& ini, std::string_view section, std::string_view key) {
  const size_t header = FindSection(ini, section);
  if (header == kNone) return std::nullopt;
  const size_t line = FindKey(ini, header, key);
  if (line == kNone) return std::nullopt;
  return line;
}

std::string Unquote(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// A value holding a line break would start a new line, and with it a key of its own.
std::string KeyLine(std::string_view key, std::string_view value) {
  return std::string(key) + "=" + FlattenLineBreaks(value);
}

}  // namespace

TIniFile::TIniFile(std::string path, size_t maxValueLength) : path_(std::move(path)), maxValueLength_(maxValueLength) {}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  const IniText ini = Load(path_);
  const auto line = FindKeyLine(ini, section, key);
  if (!line) return std::string(def);
  const std::string& text = ini.lines[*line];
  std::string value = Unquote(Trim(std::string_view(text).substr(text.find('=') + 1)));
  value.resize(CodePointOffset(value, maxValueLength_));
  return value;
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  const std::string text = ReadString(section, key);
  std::string_view digits = text;
  int base = 10;
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    digits.remove_prefix(2);
    base = 16;
  } else if (digits.starts_with('$')) {
    digits.remove_prefix(1);
    base = 16;
  } else if (digits.starts_with('+')) {
    digits.remove_prefix(1);
  }
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return def;
  return value;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindKeyLine(Load(path_), section, key).has_value();
}

bool TIniFile::SectionExists(std::string_view section) const { return FindSection(Load(path_), section) != kNone; }

std::vector<std::string> TIniFile::ReadSections() const {
  std::vector<std::string> sections;
  for (const auto& line : Load(path_).lines)
    if (auto name = SectionNameOf(line)) sections.push_back(std::move(*name));
  return sections;
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
  const IniText ini = Load(path_);
  std::vector<std::string> keys;
  const size_t header = FindSection(ini, section);
  if (header == kNone) return keys;
  const size_t end = SectionEnd(ini, header);
  for (size_t i = header + 1; i < end; ++i)
    if (auto key = KeyOf(ini.lines[i])) keys.push_back(std::move(*key));
  return keys;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  IniText ini = Load(path_);
  const size_t header = FindSection(ini, section);
  if (header == kNone) {
    if (!ini.lines.empty() && !Trim(ini.lines.back()).empty()) ini.lines.emplace_back();
    ini.lines.push_back(Concat("[", section, "]"));
    ini.lines.push_back(KeyLine(key, value));
  } else if (const size_t line = FindKey(ini, header, key); line != kNone) {
    ini.lines[line] = KeyLine(key, value);
  } else {
    size_t insertAt = SectionEnd(ini, header);
    while (insertAt > header + 1 && Trim(ini.lines[insertAt - 1]).empty()) --insertAt;
    ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(insertAt), KeyLine(key, value));
  }
  Save(path_, ini);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
  IniText ini = Load(path_);
  const auto line = FindKeyLine(ini, section, key);
  if (!line) return;
  ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(*line));
  Save(path_, ini);
}

void TIniFile::EraseSection(std::string_view section) {
  IniText ini = Load(path_);
  const size_t header = FindSection(ini, section);
  if (header == kNone) return;
  ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(header),
                  ini.lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(ini, header)));
  Save(path_, ini);
}

}  // namespace pentra
