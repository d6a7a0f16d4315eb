#include "session/FolderChoiceOptions.h"

#include <filesystem>
#include <system_error>

#include "app/Log.h"
#include "app/TextUtils.h"
#include "session/FileSourceOptions.h"

namespace pentra {

namespace fs = std::filesystem;

namespace {

std::string DropLeadingSlashes(const std::string& text) {
  const size_t start = text.find_first_not_of('/');
  return start == std::string::npos ? "" : text.substr(start);
}

// Moves a file without replacing an existing target; across file systems the file is
// copied and the original removed only once the copy is complete.
void MoveFileNoReplace(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (fs::exists(to, ec)) return;
  fs::rename(from, to, ec);
  if (ec != std::errc::cross_device_link) return;
  ec.clear();
  if (fs::copy_file(from, to, fs::copy_options::none, ec) && !ec) fs::remove(from, ec);
}

}  // namespace

void TFolderChoiceOptions::Scan() {
  scanner_.Scan(DataFolder, Filter, Recursive);
  itemNames_.clear();
  for (const std::string& path : scanner_.Files()) itemNames_.push_back(ToItemName(path));
}

void TFolderChoiceOptions::SaveToFile(const std::string& fileName, const std::string& section) {
  TIniFile ini = OpenSessionWriter(fileName);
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

void TFolderChoiceOptions::LoadFromFile(const std::string& fileName, const std::string& section) {
  const TIniFile ini = OpenSessionReader(fileName);
  DataFolder = ini.ReadString(section, "DataFolder");
  Recursive = ini.ReadBool(section, "Recursive", false);
  Filter = ini.ReadString(section, "Filter");
  if (Filter.empty()) {
    const std::string ext = ini.ReadString(section, "Ext");
    Filter = !ext.empty() && !SameText(ext, "all") ? "*." + ext : "*.*";
  }
  MoveFiles = ini.ReadBool(section, "MoveFiles", false);
  MoveToFolder = ini.ReadString(section, "MoveToFolder");
  FileNameAsColumn = ini.ReadBool(section, "FileNameAsColumn", false);
  FileNameWithoutExt = ini.ReadBool(section, "FileNameWithoutExt", false);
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
  const size_t at = DataFolder.empty() ? std::string::npos : path.find(DataFolder);
  if (at == std::string::npos) return path;
  return DropLeadingSlashes(path.substr(at + DataFolder.size()));
}

std::string TFolderChoiceOptions::ToFullPath(const std::string& name) const {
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
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
  return name.substr(0, dot);
}

void TFolderChoiceOptions::FinishItems(const std::vector<std::string>& items) {
  if (!MoveFiles) return;
  for (const std::string& path : items) {
    const std::string target = (fs::path(MoveToFolder) / fs::path(path).filename()).string();
    MoveFileNoReplace(path, target);
    TLog::Global().Debug("Move file " + path + " to " + target);
  }
}

}  // namespace pentra
