/*
 * Implements the folder source set. It scans the data folder into items, converts between full
 * paths, item names and display names, persists and compares the settings, and moves imported
 * files away after a run. Scan fills the scanner's file list and the item names in the same order,
 * so one item index is valid for both lists. Before a run, CheckFinishItems validates the move-to
 * folder and creates it when it is missing. FinishItems then moves each listed file with
 * MoveNoReplace, trying the names from CandidateName in turn.
 */
#include "session/FolderChoiceOptions.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "app/Error.h"
#include "app/FileUtils.h"
#include "app/Log.h"
#include "app/TextUtils.h"
#include "session/FileSourceOptions.h"

namespace pentra {

namespace fs = std::filesystem;

namespace {

// Example: "//a/b.xml" gives "a/b.xml", and a text made only of slashes gives an empty string.
std::string DropLeadingSlashes(const std::string& text) {
  const size_t start = text.find_first_not_of('/');
  return start == std::string::npos ? "" : text.substr(start);
}

// Whether path, links resolved, is inside folder (or is folder itself).
bool LiesInside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  const fs::path inner = fs::weakly_canonical(path, ec);
  const fs::path outer = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  // The path is inside when folder's components match the start of path's components; the second
  // case lets folder's last component be empty, as with a trailing separator, and still match.
  const auto [mismatch, rest] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return mismatch == outer.end() || (mismatch->empty() && std::next(mismatch) == outer.end());
}

// Moves a file without replacing anything at `to` (the error is then "file exists");
// across file systems the file is copied and the original removed once the copy is complete.
std::error_code MoveNoReplace(const fs::path& from, const fs::path& to) {
  // RENAME_NOREPLACE checks and renames in one step, so a file that appears at `to` in the
  // meantime is not overwritten; on failure, errno decides which of the cases below applies.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  std::error_code ec(errno, std::system_category());
  if (ec == std::errc::invalid_argument) {  // a file system without the no-replace rename
    // This fallback checks and then renames in two steps; an error from the existence check is
    // returned as it is.
    if (fs::exists(to, ec) || ec) return ec ? ec : std::make_error_code(std::errc::file_exists);
    fs::rename(from, to, ec);
    return ec;
  }
  if (ec != std::errc::cross_device_link) return ec;
  ec.clear();
  // With copy_options::none the copy fails with file_exists when `to` exists, so the caller moves
  // on to the next free name.
  if (!fs::copy_file(from, to, fs::copy_options::none, ec)) {
    std::error_code ignored;  // a part copy is no copy; what was there before stays
    if (ec != std::errc::file_exists) fs::remove(to, ignored);
    return ec ? ec : std::make_error_code(std::errc::io_error);
  }
  // The source is removed only after a complete copy; a failed removal is returned as the error
  // even though the copy stays at `to`.
  fs::remove(from, ec);
  return ec;
}

// "name.ext", then "name (1).ext", "name (2).ext", ... in the folder.
fs::path CandidateName(const fs::path& folder, const fs::path& name, int attempt) {
  if (attempt == 0) return folder / name;
  // Example: "data.xml" at attempt 2 gives "data (2).xml"; a name without an extension gets the
  // suffix at its end.
  return folder / (name.stem().string() + " (" + std::to_string(attempt) + ")" + name.extension().string());
}

// The number of names, the plain name included, that FinishItems tries before it stops with
// file_exists.
constexpr int kFreeNameAttempts = 1000;

}  // namespace

void TFolderChoiceOptions::Scan() {
  scanner_.Scan(DataFolder, Filter, Recursive);
  itemNames_.clear();
  // The item names follow the scanner's file order, so index i names the same file in both lists.
  for (const std::string& path : scanner_.Files()) itemNames_.push_back(ToItemName(path));
}

void TFolderChoiceOptions::SaveToIni(TIniFile& ini, const std::string& section) {
  ini.WriteString(section, "DataFolder", DataFolder);
  ini.WriteBool(section, "Recursive", Recursive);
  ini.WriteString(section, "Filter", Filter);
  ini.WriteBool(section, "MoveFiles", MoveFiles);
  ini.WriteString(section, "MoveToFolder", MoveToFolder);
  // Without these a saved session, and the copy a run works on, would read the file-name
  // column as empty text.
  ini.WriteBool(section, "FileNameAsColumn", FileNameAsColumn);
  ini.WriteBool(section, "FileNameWithoutExt", FileNameWithoutExt);
}

void TFolderChoiceOptions::LoadFromIni(const TIniFile& ini, const std::string& section) {
  DataFolder = ini.ReadString(section, "DataFolder");
  Recursive = ini.ReadBool(section, "Recursive", false);
  Filter = ini.ReadString(section, "Filter");
  if (Filter.empty()) {
    const std::string ext = ini.ReadString(section, "Ext");
    // Example: an "Ext" of "csv" gives "*.csv", while an empty "Ext" or "all" in any case gives
    // "*.*".
    Filter = !ext.empty() && !SameText(ext, "all") ? "*." + ext : "*.*";
  }
  MoveFiles = ini.ReadBool(section, "MoveFiles", false);
  MoveToFolder = ini.ReadString(section, "MoveToFolder");
  FileNameAsColumn = ini.ReadBool(section, "FileNameAsColumn", false);
  FileNameWithoutExt = ini.ReadBool(section, "FileNameWithoutExt", false);
  // Scanning at once makes the items match the folder and mask just loaded.
  AfterLoad();
}

// The move settings count too: a session whose only change is where files go afterwards
// is still a changed session.
bool TFolderChoiceOptions::IsSame(const TDataConvertModel& other) const {
  const auto* o = dynamic_cast<const TFolderChoiceOptions*>(&other);
  return o && DataFolder == o->DataFolder && Filter == o->Filter && Recursive == o->Recursive &&
         MoveFiles == o->MoveFiles && MoveToFolder == o->MoveToFolder && FileNameAsColumn == o->FileNameAsColumn &&
         FileNameWithoutExt == o->FileNameWithoutExt;
}

std::string TFolderChoiceOptions::ToItemName(const std::string& path) const {
  // The data folder is found anywhere in the path by plain text search, not only at its start; a
  // path that does not contain it is returned whole.
  const size_t at = DataFolder.empty() ? std::string::npos : path.find(DataFolder);
  if (at == std::string::npos) return path;
  return DropLeadingSlashes(path.substr(at + DataFolder.size()));
}

std::string TFolderChoiceOptions::ToFullPath(const std::string& name) const {
  // A name that already contains the data folder is taken as a full path and returned unchanged.
  if (!DataFolder.empty() && name.find(DataFolder) != std::string::npos) return name;
  const std::string relative = DropLeadingSlashes(name);
  if (!DataFolder.empty() && DataFolder.back() == '/') return DataFolder + relative;
  return DataFolder + "/" + relative;
}

void TFolderChoiceOptions::ConfigItem(TSourceOptions& source, int index) {
  auto* fileSource = dynamic_cast<TFileSourceOptions*>(&source);
  if (!fileSource) return;
  fileSource->AddFileNameColumn = FileNameAsColumn;
  fileSource->FileNameWithoutExt = FileNameWithoutExt;
  fileSource->FileNameBase = DataFolder;
  // at() raises for an index outside the scanned items.
  fileSource->SetSourceFile(ToFullPath(itemNames_.at(static_cast<size_t>(index))));
}

int TFolderChoiceOptions::IndexOfItem(const std::string& name) const {
  const std::string full = ToFullPath(name);
  const auto& files = scanner_.Files();
  for (size_t i = 0; i < files.size(); ++i) {
    if (SameText(files[i], full)) return static_cast<int>(i);
  }
  return -1;
}

std::string TFolderChoiceOptions::ToDisplayName(const std::string& path) const {
  const std::string name = DropLeadingSlashes(ToItemName(path));
  const size_t slash = name.rfind('/');
  const size_t dot = name.rfind('.');
  // Only a dot in the last path part starts an extension: "a.b/c" stays whole, and "a/c.xml" gives
  // "a/c".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
  return name.substr(0, dot);
}

void TFolderChoiceOptions::CheckFinishItems() {
  if (!MoveFiles) return;
  if (MoveToFolder.empty()) throw Error("Move files after the import is on, but no move-to folder is set.");
  std::error_code ec;
  if (fs::exists(MoveToFolder, ec) && !fs::is_directory(MoveToFolder, ec))
    throw Error("The move-to folder is not a folder: " + MoveToFolder);
  // A move-to folder inside the data folder is allowed unless it is the data folder itself or the
  // scan is recursive.
  const bool inside = LiesInside(MoveToFolder, DataFolder);
  if (inside && LiesInside(DataFolder, MoveToFolder))
    throw Error("The move-to folder is the data folder, so the imported files could not be moved away: " +
                MoveToFolder);
  if (inside && Recursive)
    throw Error("The move-to folder lies inside the data folder, which is scanned with its subfolders, so the "
                "moved files would be imported again: " + MoveToFolder);
  if (!fs::exists(MoveToFolder, ec)) {
    CreateFolders(MoveToFolder);
    TLog::CmdLine().Info("Created the move-to folder " + MoveToFolder);
  }
}

std::vector<TItemFinish> TFolderChoiceOptions::FinishItems(const std::vector<std::string>& items) {
  std::vector<TItemFinish> finished;
  if (!MoveFiles) return finished;
  const std::string rerun = "; a rerun would import it again.";
  for (const std::string& path : items) {
    if (!LiesInside(path, DataFolder)) {
      finished.push_back({path, "Cannot move \"" + path + "\": the file lies outside the data folder (reached "
                                "through a link), so it stays where it is" + rerun, true});
      continue;
    }
    const fs::path name = fs::path(path).filename();
    fs::path target;
    // The code starts as file_exists so the loop runs at least once; the loop goes on only while
    // the tried name is taken.
    std::error_code ec = std::make_error_code(std::errc::file_exists);
    for (int attempt = 0; attempt < kFreeNameAttempts && ec == std::errc::file_exists; ++attempt) {
      target = CandidateName(MoveToFolder, name, attempt);
      ec = MoveNoReplace(path, target);
    }
    // The message names the plain target name, whichever attempt was the last to fail.
    if (ec) {
      finished.push_back({path, "Cannot move \"" + path + "\" to \"" + CandidateName(MoveToFolder, name, 0).string() +
                                "\": " + ec.message() + rerun, true});
    } else if (target.filename() != name) {
      finished.push_back({path, "Moved " + path + " to " + target.string() + ": a file named " + name.string() +
                                " is there already."});
    }
    TLog::Global().Debug("Move file " + path + " to " + target.string() + (ec ? ": " + ec.message() : ""));
  }
  return finished;
}

}  // namespace pentra
