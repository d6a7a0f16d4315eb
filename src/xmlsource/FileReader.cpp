/*
 * Implements the single-file reader base. SetFileName checks the file and stores it, and each of
 * the three name setters recomputes the cached FileName column text, so the setters may come in
 * any order. Field access appends that column after the subclass's own columns. The line count and
 * the debug description go through the process-wide line-count cache.
 */
#include "xmlsource/FileReader.h"

#include <filesystem>

#include "app/Error.h"
#include "app/Log.h"
#include "xmlsource/FileInfoLog.h"
#include "xmlsource/LineCount.h"

namespace pentra {

namespace fs = std::filesystem;

std::string FileNameStem(const std::string& path) {
  // Strips at most one compressed suffix, then the remaining extension: "a.xml.gz" becomes
  // "a.xml", then "a".
  fs::path name = fs::path(path).filename();
  for (const char* suffix : {".gz", ".zst", ".xz", ".bz2"})
    if (name.extension() == suffix) name = name.stem();
  return name.stem().string();
}

void TFileReader::SetFileName(const std::string& path) {
  std::error_code error;
  if (path.empty()) throw Error("No XML source file is set: the session names none.");
  if (fs::is_directory(path, error)) throw Error("The XML source is a folder, not a file: " + path);
  if (!fs::is_regular_file(path, error)) throw Error("Can not find file: " + path);
  // When file_size fails it returns no usable size, hence the separate error test.
  if (fs::file_size(path, error) == 0 || error) throw Error("The file is empty: " + path);
  fileName_ = path;
  UpdateFileNameValue();
}

void TFileReader::SetFileNameWithoutExtension(bool on) {
  fileNameWithoutExtension_ = on;
  UpdateFileNameValue();
}

void TFileReader::SetFileNameBase(const std::string& folder) {
  fileNameBase_ = folder;
  UpdateFileNameValue();
}

void TFileReader::UpdateFileNameValue() {
  const fs::path path(fileName_);
  // lexically_relative compares spellings only: base "/data" and file "/data/day/a.xml.gz" give
  // "day/a.xml.gz"; spellings it cannot relate give an empty path.
  fs::path shown = fileNameBase_.empty() ? fs::path() : path.lexically_relative(fileNameBase_);
  // A file outside the base, whose relative path starts with "..", shows its name alone.
  if (shown.empty() || *shown.begin() == "..") shown = path.filename();
  if (fileNameWithoutExtension_) shown.replace_filename(FileNameStem(shown.filename().string()));
  fileNameValue_ = shown.generic_string();
}

bool TFileReader::IsFileNameColumn(int i) const {
  // The extra column's index is one past the file's own columns.
  return addFileNameColumn_ && i == static_cast<int>(columnNames_.size());
}

std::string TFileReader::GetFieldName(int i) const {
  if (IsFileNameColumn(i)) return "FileName";
  return i >= 0 && i < static_cast<int>(columnNames_.size()) ? columnNames_[i] : std::string();
}

std::string TFileReader::GetValue(int i) { return std::string(FilteredValueView(i)); }

std::string_view TFileReader::FilteredValueView(int i) {
  if (IsFileNameColumn(i)) return fileNameValue_;
  return GetFieldValue(i);
}

int TFileReader::GetFieldCount() const {
  return static_cast<int>(columnNames_.size()) + (addFileNameColumn_ ? 1 : 0);
}

std::string TFileReader::GetDescription() const { return "From File: " + fileName_; }

std::string TFileReader::GetBadFileName() const {
  fs::path path(fileName_);
  const std::string extension = path.extension().string();
  const bool tableFile = extension == ".txt" || extension == ".xls" || extension == ".xlsx";
  path.replace_extension();
  // "/in/a.xlsx" becomes "/in/a_bad.csv" and "/in/a.xml.gz" becomes "/in/a.xml_bad.txt"; the
  // extension test is case-sensitive.
  return path.string() + "_bad" + (tableFile ? ".csv" : ".txt");
}

int64_t TFileReader::LineCount() const { return NeedLineCount() ? CachedLineCount(fileName_) : 0; }

void TFileReader::LogFileInfo() const {
  // Both tests come first, so the line count, which may unpack the file, runs only when the log
  // will take it.
  if (NeedContentSample() && TLog::Global().IsEnabled(TLogLevel::Debug)) pentra::LogFileInfo(fileName_, LineCount());
}

}  // namespace pentra
