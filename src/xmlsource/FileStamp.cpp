/*
 * Reads a file's stamp with stat: its last-write time as nanoseconds since the epoch, and its byte
 * size.
 */
#include "xmlsource/FileStamp.h"

#include <sys/stat.h>

#include "app/Error.h"

namespace pentra {

TFileStamp ReadFileStamp(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) throw Error("Can not find file: " + path);
  return {static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
          static_cast<int64_t>(info.st_size)};
}

}  // namespace pentra
