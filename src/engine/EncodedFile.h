#pragma once
// A text file written in one of the file writers' encodings. Text arrives as UTF-8.
//   "UTF-8 + BOM": UTF-8 after EF BB BF; any other name holding "UTF-8", and "ANSI" (the
//   system code page is UTF-8 here): UTF-8 without a byte-order mark; "Unicode Big Endian":
//   UTF-16 big-endian after FE FF; "Unicode": UTF-16 little-endian after FF FE; any other
//   name, the empty one too: UTF-16 little-endian without a byte-order mark.
// Written text is held back until Flush, so the caller knows which text the file holds: a
// Flush that fails cuts the file back to what it held before and closes it.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace pentra {

class TEncodedFile {
public:
  TEncodedFile() = default;
  ~TEncodedFile();
  TEncodedFile(const TEncodedFile&) = delete;
  TEncodedFile& operator=(const TEncodedFile&) = delete;

  // Creates the file empty (replacing one of that name) and holds its byte-order mark.
  void Open(const std::string& path, std::string_view encoding);
  void Write(std::string_view utf8);
  size_t HeldBytes() const { return held_.size(); }
  // Writes out the held text; raises the system's message ("No space left on device").
  void Flush();
  // Flushes and closes; raises like Flush, or when closing fails. A file a failed Flush
  // closed is not closed again.
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }

private:
  enum class TForm { Utf8, Utf16LE, Utf16BE };

  [[noreturn]] void FailAndClose(int error);

  int fd_ = -1;
  std::string path_;
  TForm form_ = TForm::Utf8;
  std::string held_;    // encoded text not yet written out
  off_t written_ = 0;   // bytes the file holds
};

}  // namespace pentra
