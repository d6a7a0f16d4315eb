/*
 * A TIniDocument is paired with a file path, a cap on value length and a changed flag. Readers go
 * straight to the document, and ReadInteger and ReadBool parse what ReadString returns. Each edit
 * that alters the document sets the flag. UpdateFile writes the whole text through
 * ReplaceFileAtomically only when the flag is set, and clears it only after the write succeeds.
 */
#include "app/IniFile.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "app/AtomicFile.h"
#include "app/Utf8.h"

namespace pentra {

namespace {

TIniDocument ReadDocument(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty document rather than an error.
  if (!in) return {};
  std::ostringstream content;
  content << in.rdbuf();
  return TIniDocument::Parse(content.view());
}

}  // namespace

TIniFile::TIniFile(std::string path, size_t maxValueLength)
    : path_(std::move(path)), maxValueLength_(maxValueLength), document_(ReadDocument(path_)) {}

TIniFile::TIniFile(std::string path, TIniDocument document, size_t maxValueLength)
    : path_(std::move(path)), maxValueLength_(maxValueLength), document_(std::move(document)) {}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  std::optional<std::string> value = document_.Value(section, key);
  if (!value) return std::string(def);
  // The value is cut at the byte offset that CodePointOffset gives for maxValueLength_.
  value->resize(CodePointOffset(*value, maxValueLength_));
  return std::move(*value);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  const std::string text = ReadString(section, key);
  std::string_view digits = text;
  // Decimal is read with an optional "+" or "-", and hex after "0x", "0X" or "$". For example
  // "$1F" gives 31 and "-5" gives -5.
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
  // An empty number, an out-of-range or malformed one, or trailing characters such as "5x" return
  // def.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return def;
  return value;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  // Any nonzero integer is true. Text that is not a number gives def, so "yes" reads as the
  // default.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
  return document_.Value(section, key).has_value();
}

bool TIniFile::SectionExists(std::string_view section) const { return document_.HasSection(section); }

std::vector<std::string> TIniFile::ReadSections() const { return document_.Sections(); }

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const { return document_.Keys(section); }

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  document_.Write(section, key, value);
  // The file is marked changed even when the value was already the same, so UpdateFile will
  // rewrite it.
  changed_ = true;
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
  // Only a removal that happened counts as a change.
  if (document_.Remove(section, key)) changed_ = true;
}

void TIniFile::EraseSection(std::string_view section) {
  if (document_.RemoveSection(section)) changed_ = true;
}

void TIniFile::UpdateFile() {
  if (!changed_) return;
  // If the write raises, changed_ stays set, so a later UpdateFile tries again with the same
  // edits.
  ReplaceFileAtomically(path_, document_.Text());
  changed_ = false;
}

}  // namespace pentra
