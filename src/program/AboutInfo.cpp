/*
 * Gathers the name, run-time version and licence of each core library for the about box; PCRE2's
 * version is copied out of a fixed buffer that the library fills.
 */
#include "program/AboutInfo.h"

#include <curl/curl.h>
#include <openssl/crypto.h>
#include <pcre2.h>
#include <sqlite3.h>

namespace pentra {

namespace {

std::string PcreVersion() {
  char version[64] = "";
  pcre2_config(PCRE2_CONFIG_VERSION, version);
  return version;
}

}  // namespace

std::vector<TLibraryInfo> CoreLibraries() {
  return {
      {"SQLite", sqlite3_libversion(), "public domain"},
      {"libcurl", curl_version_info(CURLVERSION_NOW)->version, "curl licence (MIT style)"},
      {"OpenSSL", OpenSSL_version(OPENSSL_VERSION_STRING), "Apache License 2.0"},
      {"PCRE2", PcreVersion(), "BSD licence"},
  };
}

}  // namespace pentra
