#pragma once
// A text file written in one of the file writers' encodings. Text arrives as UTF-8.
//   "UTF-8 + BOM": UTF-8 after EF BB BF; any other name holding "UTF-8", and "ANSI" (the
//   system code page is UTF-8 here): UTF-8 without a byte-order mark; "Unicode Big Endian":
//   UTF-16 big-endian after FE FF; "Unicode": UTF-16 little-endian after FF FE; any other
//   name, the empty one too: UTF-16 little-endian without a byte-order mark.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace pentra {

class TEncodedFile {
public:
  // Creates the file empty (replacing one of that name) and writes the byte-order mark.
  void Open(const std::string& path, std::string_view encoding);
  void Write(std::string_view utf8);
  // Raises when the written text did not reach the disk.
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

private:
  enum class TForm { Utf8, Utf16LE, Utf16BE };
  struct TCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  void WriteBytes(std::string_view bytes);

  std::unique_ptr<std::FILE, TCloser> file_;
  std::string path_;
  TForm form_ = TForm::Utf8;
  std::string wide_;  // UTF-16 bytes of the text being written
};

}  // namespace pentra
