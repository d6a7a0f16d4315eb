/*
 * Turns the source text of a quick import into a path to read. Standard input is tested first,
 * then a web address, then an existing file or folder. A downloaded file lands in the given folder
 * and stays there. A copy of standard input is a temporary file that the destructor removes.
 */
#include "quick/QuickSource.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Error.h"
#include "app/ProgressMonitor.h"
#include "xmlsource/FileDownloader.h"

namespace pentra {

namespace fs = std::filesystem;

bool TQuickSource::IsUrl(const std::string& text) {
  const size_t scheme = text.find("://");
  return scheme != std::string::npos && scheme > 0 &&
         text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") == scheme;
}

std::string TQuickSource::DownloadFile(const std::string& url, const std::string& folder) {
  std::string path = url.substr(url.find("://") + 3);
  path = path.substr(0, path.find_first_of("?#"));
  const size_t slash = path.find('/');
  std::string name = slash == std::string::npos ? "" : path.substr(path.find_last_of('/') + 1);
  if (name.empty()) name = "download.xml";
  return (fs::path(folder) / name).string();
}

TQuickSource::TQuickSource(const std::string& text, std::istream& in, const std::string& folder,
                           const TWebLimits& limits) {
  if (IsStandardInput(text)) {
    // The process id keeps the copies of two runs at once apart.
    path_ = (fs::temp_directory_path() / ("pentravisor-stdin-" + std::to_string(::getpid()) + ".xml")).string();
    temporary_ = true;
    std::ofstream out(path_, std::ios::binary);
    out << in.rdbuf();
    // A copy that cannot be written out raises before the path is used; temporary_ is already set,
    // so the destructor still removes the partial file.
    if (!out.flush()) throw Error("Can not keep standard input in " + path_ + ".");
    return;
  }
  if (IsUrl(text)) {
    url_ = text;
    path_ = DownloadFile(text, folder);
    TMockProgressMonitor monitor;
    try {
      TFileDownloader(monitor, limits).Download(url_, path_);
    } catch (const std::exception& error) {
      throw Error("Download exception: " + url_ + ": " + error.what());
    }
    return;
  }
  std::error_code ignored;
  if (!fs::is_regular_file(text, ignored) && !fs::is_directory(text, ignored))
    throw Error("Source " + text + " does not exist (give a file, a folder, a URL or - for standard input).");
  // The absolute, normalized form does not depend on the working directory.
  path_ = fs::absolute(text).lexically_normal().string();  // a saved session finds it from anywhere
}

TQuickSource::~TQuickSource() {
  std::error_code ignored;
  if (temporary_) fs::remove(path_, ignored);
}

}  // namespace pentra
