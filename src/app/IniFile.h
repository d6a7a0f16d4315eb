#pragma once
// INI files with profile-file semantics: keys are read and written in place, every other
// line and the key order are kept; section and key names compare ignoring case; values are
// trimmed and one pair of surrounding quotes is removed on read; CRLF written, CRLF or LF read.
#include <string>
#include <string_view>
#include <vector>

namespace pentra {

class TIniFile {
public:
  // maxValueLength: the plain reader returns at most 2047 characters of a value, the long
  // reader (kLongValueLength) at most 307200.
  static constexpr size_t kPlainValueLength = 2047;
  static constexpr size_t kLongValueLength = 307200;

  explicit TIniFile(std::string path, size_t maxValueLength = kPlainValueLength);

  const std::string& Path() const { return path_; }

  std::string ReadString(std::string_view section, std::string_view key, std::string_view def = "") const;
  int ReadInteger(std::string_view section, std::string_view key, int def = 0) const;
  bool ReadBool(std::string_view section, std::string_view key, bool def = false) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  bool SectionExists(std::string_view section) const;
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(std::string_view section) const;  // key names

  // Each write updates the file on disk at once.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);  // "1" / "0"
  void DeleteKey(std::string_view section, std::string_view key);
  void EraseSection(std::string_view section);

private:
  std::string path_;
  size_t maxValueLength_;
};

}  // namespace pentra
