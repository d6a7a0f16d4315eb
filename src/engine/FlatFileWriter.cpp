#include "engine/FlatFileWriter.h"

#include <filesystem>

#include "app/Error.h"
#include "app/FileUtils.h"

namespace pentra {

namespace fs = std::filesystem;

void TFlatFileWriter::OpenFile() {
  ExpandFilePath();
  const std::string& path = FilePath();
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) CreateFolders(folder.string());
  std::error_code error;
  if (fs::exists(path, error)) {
    const std::string backup = path + ".bak";
    fs::remove(backup, error);
    fs::rename(path, backup, error);
    if (error) throw Error("Cannot rename \"" + path + "\" to \"" + backup + "\". " + error.message());
  }
  file_.Open(path, Encoding());
}

}  // namespace pentra
