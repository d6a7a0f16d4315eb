#pragma once
// An INI file held as a value: read once from its file into a document (app/IniDocument.h),
// read and edited there, and written back whole and at once by UpdateFile. Copying a
// TIniFile copies the document; nothing touches the disk but the constructor's read and
// UpdateFile.
#include <string>
#include <string_view>
#include <vector>

#include "app/IniDocument.h"

namespace pentra {

class TIniFile {
public:
  // maxValueLength: the plain reader returns at most 2047 characters of a value, the long
  // reader (kLongValueLength) at most 307200.
  static constexpr size_t kPlainValueLength = 2047;
  static constexpr size_t kLongValueLength = 307200;

  // Reads the file; a missing or unreadable file is an empty document.
  explicit TIniFile(std::string path, size_t maxValueLength = kPlainValueLength);
  // The document as given, not read from the file; UpdateFile writes it there.
  TIniFile(std::string path, TIniDocument document, size_t maxValueLength = kPlainValueLength);

  const std::string& Path() const { return path_; }
  const TIniDocument& Document() const { return document_; }

  std::string ReadString(std::string_view section, std::string_view key, std::string_view def = "") const;
  int ReadInteger(std::string_view section, std::string_view key, int def = 0) const;
  bool ReadBool(std::string_view section, std::string_view key, bool def = false) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  bool SectionExists(std::string_view section) const;
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(std::string_view section) const;  // key names

  // Each edit changes the document only.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);  // "1" / "0"
  void DeleteKey(std::string_view section, std::string_view key);
  void EraseSection(std::string_view section);

  // When an edit was made since the read or the last update, the file gets the whole
  // document at once (app/AtomicFile.h); else the file is left as it is, not even created.
  // Raises "Cannot write file "<path>": <reason>" and keeps the edits when the write fails.
  void UpdateFile();

private:
  std::string path_;
  size_t maxValueLength_;
  TIniDocument document_;
  bool changed_ = false;
};

}  // namespace pentra
