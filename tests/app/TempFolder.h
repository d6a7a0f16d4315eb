/*
 * Creates a uniquely named folder with mkdtemp and gives tests helpers that build paths in it and
 * write or read whole files as raw bytes. Copying is deleted, so only one object ever removes a
 * given folder.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with the object.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pentra::testing {

class TempFolder {
public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pentra-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place in the pattern's own buffer.
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing.
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // An empty name gives the folder itself.
  std::string Path(const std::string& name = "") const { return name.empty() ? path_ : path_ + "/" + name; }

  std::string Write(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned.
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }

private:
  std::string path_;
};

}  // namespace pentra::testing
