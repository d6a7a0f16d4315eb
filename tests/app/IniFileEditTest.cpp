// Edits through TIniFile compared byte for byte with a reference editor written here from
// the profile-file rules: generated files (fixed seed) with odd spacing, duplicates, unknown
// sections, mixed line ends, a byte-order mark or no final line end, and the program's own
// files (session files, config.ini) edited the way a session save edits them.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/IniFile.h"

namespace pentra {
namespace {

using testing::ReadAll;
using testing::TempDir;

// ---- The reference editor -------------------------------------------------------------

bool Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Trims every byte up to and including space from both ends, so tabs, CR and other control bytes
// go too. An all-blank line becomes empty.
std::string Stripped(const std::string& s) {
  size_t from = 0, to = s.size();
  while (from < to && Blank(s[from])) ++from;
  while (to > from && Blank(s[to - 1])) --to;
  return s.substr(from, to - from);
}

// Compares byte by byte after std::tolower, so the lengths must match exactly and only single-byte
// letters fold.
bool SameAscii(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Write sets one value. Delete removes one key line. Erase removes a header line together with
// every line up to the next header.
struct Op {
  enum Kind { Write, Delete, Erase } kind;
  std::string section, key, value;
};

// Holds the original bytes and the text split into lines without their line ends. Edits change
// lines_ and set changed_, and Bytes rebuilds the file only after a change. Lookups always take
// the first matching section and the first matching key in it.
class ReferenceIni {
public:
  // A missing file (nullopt) parses as empty text. A leading mark is removed and remembered. Lines
  // split at LF, and a last line without LF is kept only if it is not empty: "A\r\nB" gives
  // {"A","B"}, while "A\n\n" gives {"A",""}.
  explicit ReferenceIni(std::optional<std::string> bytes) : original_(std::move(bytes)) {
    std::string text = original_.value_or("");
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
      bom_ = true;
      text.erase(0, 3);
    }
    std::string line;
    for (char c : text) {
      if (c != '\n') {
        line += c;
        continue;
      }
      lines_.push_back(Dropped(line));
      line.clear();
    }
    if (!line.empty()) lines_.push_back(Dropped(line));
  }

  // A Delete or Erase that finds nothing never calls Remove, so changed_ stays false and the file
  // is left byte for byte as it was.
  void Apply(const Op& op) {
    if (op.kind == Op::Write) Write(op.section, op.key, op.value);
    if (op.kind == Op::Delete) {
      if (const auto at = KeyAt(op.section, op.key)) Remove(*at, *at + 1);
    }
    if (op.kind == Op::Erase) {
      if (const auto at = HeaderAt(op.section)) Remove(*at, EndOf(*at));
    }
  }

  // What the file holds: untouched until something changed.
  std::optional<std::string> Bytes() const {
    // With no change the original comes back, including nullopt, so a list of no-op edits never
    // creates a file. After a change, every line ends in CRLF, the last one included, and the mark
    // is written back in front.
    if (!changed_) return original_;
    std::string bytes = bom_ ? "\xEF\xBB\xBF" : "";
    for (const std::string& line : lines_) bytes += line + "\r\n";
    return bytes;
  }

  // Takes the text after the first '=' and trims it. It removes one pair of matching outer quotes
  // of the same kind: "KEY='q'" gives q and "Key==twice" gives "=twice". "Sub='" stays "'" because
  // a single character is too short to strip.
  std::string Read(const std::string& section, const std::string& key, const std::string& def) const {
    const auto at = KeyAt(section, key);
    if (!at) return def;
    std::string value = Stripped(lines_[*at].substr(lines_[*at].find('=') + 1));
    if (value.size() > 1 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
      value = value.substr(1, value.size() - 2);
    return value;
  }

  // Lists every header in file order, duplicates and the empty "[]" name included.
  std::vector<std::string> Sections() const {
    std::vector<std::string> names;
    for (const std::string& line : lines_)
      if (const auto name = HeaderName(line)) names.push_back(*name);
    return names;
  }

  // Lists keys from the first matching section only, duplicates included. Lines without '=' are
  // skipped, and "=empty" yields an empty key.
  std::vector<std::string> Keys(const std::string& section) const {
    std::vector<std::string> keys;
    if (const auto at = HeaderAt(section))
      for (size_t i = *at + 1; i < EndOf(*at); ++i)
        if (const auto key = KeyName(lines_[i])) keys.push_back(*key);
    return keys;
  }

private:
  // Drops one trailing CR, so LF and CRLF lines compare the same.
  static std::string Dropped(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }

  // A line whose trimmed text starts with '[' is a header, named by the trimmed text up to the
  // first ']' or to the end of the line. For example, " [ LOAD ] x" gives "LOAD", "[Other" gives
  // "Other", "[Load]tail" gives "Load", and "[]" gives "".
  static std::optional<std::string> HeaderName(const std::string& line) {
    const std::string s = Stripped(line);
    if (s.empty() || s[0] != '[') return std::nullopt;
    const size_t close = s.find(']');
    return Stripped(close == std::string::npos ? s.substr(1) : s.substr(1, close - 1));
  }

  // The key is the trimmed text before the first '='. A key starting with ';' (a comment) or '['
  // is refused, and a line without '=' such as "# note" has no key.
  static std::optional<std::string> KeyName(const std::string& line) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return std::nullopt;
    const std::string key = Stripped(line.substr(0, eq));
    if (!key.empty() && (key[0] == ';' || key[0] == '[')) return std::nullopt;
    return key;
  }

  // Finds the first header whose name matches case-insensitively. Later sections of the same name
  // are never reached by reads or edits.
  std::optional<size_t> HeaderAt(const std::string& section) const {
    for (size_t i = 0; i < lines_.size(); ++i)
      if (const auto name = HeaderName(lines_[i]); name && SameAscii(*name, section)) return i;
    return std::nullopt;
  }

  // Returns the index of the next header, or the line count when there is none. A section
  // therefore ends at any header, even a duplicate of its own name.
  size_t EndOf(size_t header) const {
    size_t i = header + 1;
    while (i < lines_.size() && !HeaderName(lines_[i])) ++i;
    return i;
  }

  // Searches only the first matching section, from the line after its header up to EndOf.
  std::optional<size_t> KeyAt(const std::string& section, const std::string& key) const {
    const auto header = HeaderAt(section);
    if (!header) return std::nullopt;
    for (size_t i = *header + 1; i < EndOf(*header); ++i)
      if (const auto name = KeyName(lines_[i]); name && SameAscii(*name, key)) return i;
    return std::nullopt;
  }

  // Erases the half-open range [from, to) and marks the text changed. The casts serve iterator
  // arithmetic.
  void Remove(size_t from, size_t to) {
    lines_.erase(lines_.begin() + static_cast<long>(from), lines_.begin() + static_cast<long>(to));
    changed_ = true;
  }

  // Each CR and LF in the value becomes a space, so "a\r\nb" is stored as "a  b" and cannot start
  // a new line. The line is written as key=value, with no spaces and in the caller's case. Any
  // write marks the text changed, even one that stores the same value.
  void Write(const std::string& section, const std::string& key, std::string value) {
    for (char& c : value)
      if (c == '\r' || c == '\n') c = ' ';
    const std::string line = key + "=" + value;
    changed_ = true;
    const auto header = HeaderAt(section);
    if (!header) {
      // A blank separator goes in only if the text is not empty and its last line is not blank.
      // {"[A]","x=1"} plus New/Key=v becomes {"[A]","x=1","","[New]","Key=v"}.
      if (!lines_.empty() && !Stripped(lines_.back()).empty()) lines_.emplace_back();
      lines_.push_back("[" + section + "]");
      lines_.push_back(line);
    } else if (const auto at = KeyAt(section, key)) {
      // An existing key's whole line is replaced, so its old spacing and key case are lost.
      lines_[*at] = line;
    } else {
      size_t end = EndOf(*header);
      while (end > *header + 1 && Stripped(lines_[end - 1]).empty()) --end;
      lines_.insert(lines_.begin() + static_cast<long>(end), line);
    }
  }

  // nullopt means the file did not exist.
  std::optional<std::string> original_;
  bool bom_ = false;
  // Until this is set, Bytes returns original_ untouched.
  bool changed_ = false;
  std::vector<std::string> lines_;
};

// ---- The comparison -----------------------------------------------------------------------

const std::vector<std::string> kSections = {"Load", "LOAD", "Other", "New", ""};
// Keys in two cases, together with "Load"/"LOAD", test case-insensitive matching. The empty
// section name matches "[]" headers.
const std::vector<std::string> kKeys = {"Key", "key", "K2", "New", "Sub"};

// Tells a missing file (nullopt) apart from an empty one ("").
std::optional<std::string> FileBytes(const std::string& path) {
  if (!std::filesystem::exists(path)) return std::nullopt;
  return ReadAll(path);
}

// Applies the edits to a file holding `start` (none: no file) through TIniFile and through
// the reference, updates the file once, then compares the file and every read.
void ExpectSameEdits(const std::optional<std::string>& start, const std::vector<Op>& ops, const std::string& label) {
  TempDir folder;
  const std::string path = folder.Path("edit.ini");
  if (start) folder.Write("edit.ini", *start);
  ReferenceIni reference(start);
  // The long limit keeps reads from being cut, because the reference never cuts values.
  TIniFile ini(path, TIniFile::kLongValueLength);
  for (const Op& op : ops) {
    reference.Apply(op);
    if (op.kind == Op::Write) ini.WriteString(op.section, op.key, op.value);
    if (op.kind == Op::Delete) ini.DeleteKey(op.section, op.key);
    if (op.kind == Op::Erase) ini.EraseSection(op.section);
  }
  // Edits stay in memory until UpdateFile: the file still holds start, or is still absent.
  EXPECT_EQ(FileBytes(path), start) << label << ": edits stay in memory until the update";
  ini.UpdateFile();
  EXPECT_EQ(FileBytes(path), reference.Bytes()) << label;
  EXPECT_EQ(ini.ReadSections(), reference.Sections()) << label;
  // Probes every section name with every key, using "?" as the default so that a missing key shows
  // up as a difference.
  for (const std::string& section : kSections) {
    EXPECT_EQ(ini.ReadSection(section), reference.Keys(section)) << label << " [" << section << "]";
    for (const std::string& key : kKeys)
      EXPECT_EQ(ini.ReadString(section, key, "?"), reference.Read(section, key, "?")) << label << " " << key;
  }
  // After the update, the folder must hold nothing but edit.ini, or nothing at all when the
  // reference never created the file.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, reference.Bytes() ? std::vector<std::string>{"edit.ini"} : std::vector<std::string>{})
      << label << ": nothing but the file itself in its folder";
}

// Draws a uniform index in [0, size-1], so the pool must not be empty.
template <class T>
const T& Pick(std::mt19937& random, const std::vector<T>& pool) {
  return pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(random)];
}

TEST(IniFileEditTest, GeneratedFilesAndEditsMatchTheReference) {
  const std::vector<std::string> lines = {
      "[Load]",  "[load]",     " [ LOAD ] x", "[Other]", "[Other", "[]",      "Key=1",   " key = two ",
      "KEY='q'", "K2=\"x\"",   "k2 =",        ";Key=c",  "# note", "",        "   ",     "no equals",
      "=empty",  "Key==twice", "[Load]tail",  "Sub=\t", "Sub='", "\tNew = \"a b\" ", "Key=\xC3\xA4\xC3\xB6"};
  const std::vector<std::string> values = {"", "v", " spaced ", "a\r\nb", "'q'", "x=y", "\xC3\xA4"};
  // The fixed seed makes every run generate the same 400 rounds, so a failing round label can be
  // reproduced.
  std::mt19937 random(20261213);
  for (int round = 0; round < 400; ++round) {
    std::optional<std::string> start;
    // One round in ten starts with no file at all. Of the rest, one in five starts with a
    // byte-order mark and holds 0 to 11 lines.
    if (random() % 10 != 0) {
      start = random() % 5 == 0 ? "\xEF\xBB\xBF" : "";
      const size_t count = random() % 12;
      for (size_t i = 0; i < count; ++i) {
        *start += Pick(random, lines);
        // Every line but the last always gets a line end, LF or CRLF at random. The last gets one
        // two times in three, so some files end without a line end.
        if (i + 1 < count || random() % 3 != 0) *start += random() % 2 ? "\r\n" : "\n";
      }
    }
    std::vector<Op> ops;
    // Each round makes 0 to 6 edits: a write for kinds 0 to 3, a delete for 4, and an erase for 5.
    for (size_t i = random() % 7; i > 0; --i) {
      const int kind = static_cast<int>(random() % 6);
      if (kind < 4) ops.push_back({Op::Write, Pick(random, kSections), Pick(random, kKeys), Pick(random, values)});
      if (kind == 4) ops.push_back({Op::Delete, Pick(random, kSections), Pick(random, kKeys), ""});
      if (kind == 5) ops.push_back({Op::Erase, Pick(random, kSections), "", ""});
    }
    ExpectSameEdits(start, ops, "round " + std::to_string(round));
    // Stops at the first failing round so the output shows a single case.
    if (HasFailure()) return;
  }
}

// The program's own files edited as a session save edits them: every key of the example
// session rewritten with other values in its order, one key dropped, a logon section added.
TEST(IniFileEditTest, TheProgramsFilesEditedLikeASessionSave) {
  const std::string source = PENTRA_SOURCE_DIR;
  std::vector<Op> ops;
  // The reference parses the example session to list its sections and keys in file order.
  ReferenceIni example(ReadAll(source + "/examples/orders.xif"));
  for (const std::string& section : example.Sections())
    for (const std::string& key : example.Keys(section))
      ops.push_back({Op::Write, section, key, key == "LogFile" ? "run.log" : example.Read(section, key, "") + "2"});
  // In a file without this key the delete changes nothing.
  ops.push_back({Op::Delete, "Load", "KeepCharRefs", ""});
  ops.push_back({Op::Write, "TargetDB", "SavePassword", "0"});
  ops.push_back({Op::Write, "DBImport", "DefaultFieldType", "TEXT"});
  // The same list of edits is applied to each file. For "no file", the writes create it.
  const std::vector<std::pair<std::string, std::optional<std::string>>> files = {
      {"example session", ReadAll(source + "/examples/orders.xif")},
      {"hand-written session", ReadAll(std::string(PENTRA_FIXTURES) + "/session.ini")},
      {"config.ini", "[DBImport]\nDefaultFieldType=VARCHAR(255)\n[Service]\nVersionCheckUrl=https://example.org/v\n"
                     "[Network]\nConnectTimeout = 30\n; comment\n"},
      {"LF session, keys in other case, unknown keys",
       "[load]\nconverttype=XmlToTable\nUnknown = kept\nSOURCEFILE = old.xml\nKeepCharRefs=1\n\n[Extra]\nA=1"},
      {"duplicate sections and keys",
       "[Load]\r\nDestTable=a\r\nDestTable=b\r\n[Load]\r\nDestTable=c\r\n[TargetDB]\r\n[TargetDB]\r\nDatabase=x\r\n"},
      {"empty file", ""},
      {"no file", std::nullopt},
  };
  for (const auto& [label, bytes] : files) ExpectSameEdits(bytes, ops, label);
}

}  // namespace
}  // namespace pentra
