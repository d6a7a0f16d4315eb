/*
 * Writes UTF-8 text to a POSIX file descriptor, as UTF-8 or as UTF-16, and keeps the encoded bytes
 * in held_ until Flush. Open picks the form and queues the byte-order mark, and Write encodes text
 * into held_. Flush writes held_ out in a loop and adds its size to written_. A failed write cuts
 * the file back to written_ and closes it. Close flushes before it closes.
 */
#include "engine/EncodedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/Error.h"
#include "app/TextUtils.h"
#include "app/Utf8.h"

namespace pentra {

TEncodedFile::~TEncodedFile() {
  if (fd_ >= 0) ::close(fd_);
}

void TEncodedFile::Open(const std::string& path, std::string_view encoding) {
  // Reopening closes the earlier descriptor without a flush, so its held text is dropped.
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) throw Error("Cannot create file \"" + path + "\". " + std::strerror(errno));
  path_ = path;
  held_.clear();
  written_ = 0;
  // The exact "UTF-8 + BOM" test must come before the broader test for names holding "UTF-8", or
  // the mark would never be written.
  if (encoding == "UTF-8 + BOM") {
    form_ = TForm::Utf8;
    held_ = "\xEF\xBB\xBF";
  } else if (ContainsText(encoding, "UTF-8") || SameText(encoding, "ANSI")) {
    form_ = TForm::Utf8;
  } else if (encoding == "Unicode Big Endian") {
    form_ = TForm::Utf16BE;
    held_ = "\xFE\xFF";
  } else {
    form_ = TForm::Utf16LE;
    if (encoding == "Unicode") held_ = "\xFF\xFE";
  }
}

void TEncodedFile::Write(std::string_view utf8) {
  if (fd_ < 0) throw Error("File not open");
  if (form_ == TForm::Utf8) {
    held_ += utf8;
    return;
  }
  const bool bigEndian = form_ == TForm::Utf16BE;
  const auto appendUnit = [&](char16_t unit) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    held_ += bigEndian ? high : low;
    held_ += bigEndian ? low : high;
  };
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, pos);
    if (c < 0x10000) {
      appendUnit(static_cast<char16_t>(c));
    } else {
      // Code points above U+FFFF become surrogate pairs. For U+1F600, 0x1F600 - 0x10000 = 0xF600,
      // which gives 0xD83D and then 0xDE00.
      appendUnit(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      appendUnit(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
  }
}

void TEncodedFile::Flush() {
  if (fd_ < 0) throw Error("File not open");
  size_t done = 0;
  while (done < held_.size()) {
    const ssize_t n = ::write(fd_, held_.data() + done, held_.size() - done);
    // An interrupted write is retried. A partial write advances done, and the loop writes the
    // rest.
    if (n < 0 && errno == EINTR) continue;
    // A write that stores nothing without an error is a full disk too.
    if (n <= 0) FailAndClose(n < 0 ? errno : ENOSPC);
    done += static_cast<size_t>(n);
  }
  // written_ grows only after the whole block is in, so FailAndClose can cut back to the end of
  // the last complete Flush.
  written_ += static_cast<off_t>(held_.size());
  held_.clear();
}

void TEncodedFile::FailAndClose(int error) {
  // The part of the held text that did get in goes again, so the file ends where the last
  // Flush left it.
  const bool cutBack = ::ftruncate(fd_, written_) == 0;
  ::close(fd_);
  fd_ = -1;
  held_.clear();
  std::string message = std::strerror(error);
  if (!cutBack) message += " (the file may end in a partial line)";
  throw Error(message);
}

void TEncodedFile::Close() {
  if (fd_ < 0) return;
  Flush();
  // fd_ is cleared before close, so the destructor never closes a descriptor whose close already
  // failed.
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throw Error(std::strerror(errno));
}

}  // namespace pentra
