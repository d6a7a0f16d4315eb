#pragma once
// The text of an INI file as a value: every line as it stands (comments, blank lines,
// unknown sections and keys, spacing, key order), read and edited by the profile-file
// rules. Section and key names compare ignoring case; a value is the text after the first
// "=", trimmed, with one pair of surrounding quotes removed. CRLF or LF read, CRLF written;
// a byte-order mark is kept.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pentra {

class TIniDocument {
public:
  TIniDocument() = default;
  static TIniDocument Parse(std::string_view bytes);
  // The bytes of the file: the byte-order mark, then every line ended by CRLF.
  std::string Text() const;

  // The trimmed, unquoted value; nothing when the section or the key is missing. The
  // first section of the name and its first key of the name count.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  bool HasSection(std::string_view section) const;
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;

  // Replaces the key's line where it stands; a new key goes after the section's last
  // non-blank line, a new section at the end after a blank line. Line breaks in the value
  // become blanks, so a value never starts a line of its own.
  void Write(std::string_view section, std::string_view key, std::string_view value);
  // False when there was nothing to remove.
  bool Remove(std::string_view section, std::string_view key);
  bool RemoveSection(std::string_view section);

  bool operator==(const TIniDocument&) const = default;

private:
  std::optional<size_t> HeaderLine(std::string_view section) const;
  size_t SectionEnd(size_t header) const;  // the line after the section's last line
  std::optional<size_t> KeyLine(std::string_view section, std::string_view key) const;

  std::string bom_;
  std::vector<std::string> lines_;  // without their line ends
};

}  // namespace pentra
