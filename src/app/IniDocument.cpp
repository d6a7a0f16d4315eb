/*
 * An INI file is held as its list of raw lines, and every query rescans them, so edits leave
 * comments, spacing and unknown lines as they were. A section runs from its header line to the
 * next header. Lookups take the first matching header and the first matching key inside it,
 * ignoring case. Write, Remove and RemoveSection edit the line list in place, and Text joins it
 * back with CRLF after any kept byte-order mark.
 */
#include "app/IniDocument.h"

#include "app/TextUtils.h"

namespace pentra {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A header is any trimmed line that starts with "[". Text after "]" is ignored. A missing "]"
// takes the rest of the line, so "[ Main" names "Main", and "[]" names the empty section.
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
  // A line whose key part starts with ";" or "[" is a comment or header, not a key, even when it
  // holds "=", as in "; a=b".
  if (key.starts_with(';') || key.starts_with('[')) return std::nullopt;
  return key;
}

std::string Unquote(std::string value) {
  // Quotes are removed only when the same quote character stands at both ends; a value opened with
  // one quote and closed with the other stays as written.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

std::string KeyValueLine(std::string_view key, std::string_view value) {
  return std::string(key) + "=" + FlattenLineBreaks(value);
}

std::ptrdiff_t At(size_t line) { return static_cast<std::ptrdiff_t>(line); }

}  // namespace

TIniDocument TIniDocument::Parse(std::string_view text) {
  TIniDocument document;
  // The mark is kept apart so that lines and lookups never see it, and Text puts it back in front.
  if (text.starts_with(kBom)) {
    document.bom_ = kBom;
    text.remove_prefix(kBom.size());
  }
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A CR before the LF is dropped, so CRLF and LF files give the same lines. Text that ends in a
    // line break adds no empty last line.
    if (line.ends_with('\r')) line.remove_suffix(1);
    document.lines_.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return document;
}

std::string TIniDocument::Text() const {
  std::string text = bom_;
  // Every line gets CRLF, the last one included, so a file without a final line break gains one.
  for (const std::string& line : lines_) text.append(line).append("\r\n");
  return text;
}

std::optional<size_t> TIniDocument::HeaderLine(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (const auto name = SectionNameOf(lines_[i]); name && SameText(*name, section)) return i;
  return std::nullopt;
}

size_t TIniDocument::SectionEnd(size_t header) const {
  // With the header at index 2 and the next header at 5, the result is 5. With no later header it
  // is lines_.size().
  size_t i = header + 1;
  while (i < lines_.size() && !SectionNameOf(lines_[i])) ++i;
  return i;
}

std::optional<size_t> TIniDocument::KeyLine(std::string_view section, std::string_view key) const {
  const auto header = HeaderLine(section);
  if (!header) return std::nullopt;
  const size_t end = SectionEnd(*header);
  // The key search stays within the section, so a key of the same name further down belongs to
  // another section and is not found.
  for (size_t i = *header + 1; i < end; ++i)
    if (const auto name = KeyOf(lines_[i]); name && SameText(*name, key)) return i;
  return std::nullopt;
}

std::optional<std::string> TIniDocument::Value(std::string_view section, std::string_view key) const {
  const auto line = KeyLine(section, key);
  if (!line) return std::nullopt;
  const std::string_view text = lines_[*line];
  // The value starts after the first "=", so "a = b=c" gives "b=c", which is then trimmed and
  // unquoted.
  return Unquote(Trim(text.substr(text.find('=') + 1)));
}

bool TIniDocument::HasSection(std::string_view section) const { return HeaderLine(section).has_value(); }

std::vector<std::string> TIniDocument::Sections() const {
  std::vector<std::string> sections;
  // Duplicate headers give duplicate names, in file order, including headers with empty names.
  for (const std::string& line : lines_)
    if (auto name = SectionNameOf(line)) sections.push_back(std::move(*name));
  return sections;
}

std::vector<std::string> TIniDocument::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  const auto header = HeaderLine(section);
  if (!header) return keys;
  const size_t end = SectionEnd(*header);
  for (size_t i = *header + 1; i < end; ++i)
    if (auto key = KeyOf(lines_[i])) keys.push_back(std::move(*key));
  return keys;
}

void TIniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
  const auto header = HeaderLine(section);
  if (!header) {
    // A blank line goes before the new section unless the document is empty or already ends in a
    // blank line.
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back(Concat("[", section, "]"));
    lines_.push_back(KeyValueLine(key, value));
  } else if (const auto line = KeyLine(section, key)) {
    lines_[*line] = KeyValueLine(key, value);
  } else {
    // The new key goes after the section's last non-blank line, so the blank lines before the next
    // header stay below it. For [A], x=1, a blank line, then [B], the end is 3 and the key is
    // inserted at 2.
    size_t insertAt = SectionEnd(*header);
    while (insertAt > *header + 1 && Trim(lines_[insertAt - 1]).empty()) --insertAt;
    lines_.insert(lines_.begin() + At(insertAt), KeyValueLine(key, value));
  }
}

bool TIniDocument::Remove(std::string_view section, std::string_view key) {
  const auto line = KeyLine(section, key);
  if (!line) return false;
  // Only the first matching key in the first matching section is removed; duplicates stay.
  lines_.erase(lines_.begin() + At(*line));
  return true;
}

bool TIniDocument::RemoveSection(std::string_view section) {
  const auto header = HeaderLine(section);
  if (!header) return false;
  // Erases the header and every line up to the next header, comments and blank lines inside the
  // section included. Later sections of the same name stay.
  lines_.erase(lines_.begin() + At(*header), lines_.begin() + At(SectionEnd(*header)));
  return true;
}

}  // namespace pentra
