#pragma once
// What the about box tells besides the product name: the version and the libraries the
// core is built on, each with the version linked into the program and its licence.
#include <string>
#include <vector>

namespace pentra {

struct TLibraryInfo {
  std::string Name;
  std::string Version;
  std::string Licence;
};

// SQLite, libcurl, OpenSSL and PCRE2 as the running program has them.
std::vector<TLibraryInfo> CoreLibraries();

}  // namespace pentra
