#pragma once
// Where the rows of a quick import come from: a file, a folder of files, a web address
// (downloaded first) or standard input (kept in a temporary file for the run, since the
// import reads its source more than once: to choose, to sample and to run).
#include <istream>
#include <string>

#include "net/WebRequest.h"

namespace pentra {

class TQuickSource {
public:
  // "-" is standard input; a text starting with a scheme ("https://") a web address.
  static bool IsStandardInput(const std::string& text) { return text == "-"; }
  static bool IsUrl(const std::string& text);
  // The local file a URL is downloaded to: its last path segment (else "download.xml") in
  // the folder.
  static std::string DownloadFile(const std::string& url, const std::string& folder);

  // Resolves the text given as source: a URL is downloaded into folder, standard input is
  // copied from in into a temporary file that goes with this object. A source that is
  // neither an existing file nor a folder raises an error naming it.
  TQuickSource(const std::string& text, std::istream& in, const std::string& folder, const TWebLimits& limits);
  ~TQuickSource();
  TQuickSource(const TQuickSource&) = delete;
  TQuickSource& operator=(const TQuickSource&) = delete;

  // The file or folder to read.
  const std::string& Path() const { return path_; }
  // The address the file came from; empty for a local source.
  const std::string& Url() const { return url_; }
  bool Temporary() const { return temporary_; }

private:
  std::string path_;
  std::string url_;
  bool temporary_ = false;
};

}  // namespace pentra
