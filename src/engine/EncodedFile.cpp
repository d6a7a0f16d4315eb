#include "engine/EncodedFile.h"

#include <cerrno>
#include <cstring>

#include "app/Error.h"
#include "app/TextUtils.h"
#include "app/Utf8.h"

namespace pentra {

void TEncodedFile::Open(const std::string& path, std::string_view encoding) {
  Close();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw Error("Cannot create file \"" + path + "\". " + std::strerror(errno));
  file_.reset(file);
  path_ = path;
  if (encoding == "UTF-8 + BOM") {
    form_ = TForm::Utf8;
    WriteBytes("\xEF\xBB\xBF");
  } else if (ContainsText(encoding, "UTF-8") || SameText(encoding, "ANSI")) {
    form_ = TForm::Utf8;
  } else if (encoding == "Unicode Big Endian") {
    form_ = TForm::Utf16BE;
    WriteBytes("\xFE\xFF");
  } else {
    form_ = TForm::Utf16LE;
    if (encoding == "Unicode") WriteBytes("\xFF\xFE");
  }
}

void TEncodedFile::Write(std::string_view utf8) {
  if (form_ == TForm::Utf8) {
    WriteBytes(utf8);
    return;
  }
  const bool bigEndian = form_ == TForm::Utf16BE;
  const auto appendUnit = [&](char16_t unit) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    wide_ += bigEndian ? high : low;
    wide_ += bigEndian ? low : high;
  };
  wide_.clear();
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, pos);
    if (c < 0x10000) {
      appendUnit(static_cast<char16_t>(c));
    } else {
      appendUnit(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      appendUnit(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
  }
  WriteBytes(wide_);
}

void TEncodedFile::WriteBytes(std::string_view bytes) {
  if (!file_) throw Error("File not open");
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size())
    throw Error("Cannot write file \"" + path_ + "\". " + std::strerror(errno));
}

void TEncodedFile::Close() {
  if (!file_) return;
  std::FILE* file = file_.release();
  const bool failed = std::ferror(file) != 0;
  if (std::fclose(file) != 0 || failed) throw Error("Cannot write file \"" + path_ + "\". " + std::strerror(errno));
}

}  // namespace pentra
