#include "xmlsource/FileInfoLog.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

#include "app/DebugHelper.h"
#include "app/Error.h"
#include "app/FileUtils.h"
#include "app/Log.h"
#include "app/TextUtils.h"
#include "app/Utf8.h"
#include "xml/CodePageDecoder.h"
#include "xml/DeclaredEncoding.h"
#include "xml/FileBytes.h"
#include "xml/XmlEncoding.h"
#include "xmlsource/FileStamp.h"

namespace pentra {

namespace {

bool IsCompressed(const std::string& path) { return TFileBytes(path).Compression() != TCompression::None; }

// The size of the file's content: a compressed file's once unpacked.
int64_t ContentSize(const std::string& path) {
  if (!IsCompressed(path)) return ReadFileStamp(path).size;
  TFileBytes file(path);
  int64_t size = 0;
  char block[65536];
  try {
    while (const size_t got = file.Read(block, sizeof block)) size += static_cast<int64_t>(got);
  } catch (const TCompressedDataError&) {
  }
  return size;
}

constexpr size_t kSampleCharacters = 100000;
constexpr int64_t kHeadLines = 80;
constexpr int64_t kTailLines = 20;
constexpr int64_t kWholeLines = 100;
constexpr int64_t kHeadBytes = 4 * 1048576;  // enough for 100 lines of any sane file
constexpr int64_t kFirstHeadBytes = 65536;   // enough for 100 lines of most files
constexpr int64_t kTailBytes = 1048576;
constexpr std::string_view kSeparator = "\r\n\r\n...\r\n\r\n\r\n";

enum class Charset { Utf8, Utf16Le, Utf16Be };

struct Encoding {
  Charset charset = Charset::Utf8;
  size_t markLength = 0;
  const TCodePageDecoder* codePage = nullptr;  // 8-bit text in the code page its declaration names
};

// Up to count bytes of the file's content from offset: a plain file's by seeking, a
// compressed one's by unpacking up to them. The content of compressed data that fails ends
// where it fails.
std::string ReadBytes(const std::string& path, int64_t offset, int64_t count) {
  if (!IsCompressed(path)) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("Can not find file: " + path);
    in.seekg(offset);
    std::string bytes(static_cast<size_t>(count), '\0');
    in.read(bytes.data(), count);
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
  }
  TFileBytes file(path);
  std::string bytes(static_cast<size_t>(count), '\0');
  size_t filled = 0;
  try {
    for (int64_t skipped = 0; skipped < offset;) {
      const size_t got = file.Read(bytes.data(), static_cast<size_t>(std::min<int64_t>(count, offset - skipped)));
      if (got == 0) return {};
      skipped += static_cast<int64_t>(got);
    }
    while (filled < bytes.size())
      if (const size_t got = file.Read(bytes.data() + filled, bytes.size() - filled); got > 0)
        filled += got;
      else
        break;
  } catch (const TCompressedDataError&) {
  }
  bytes.resize(filled);
  return bytes;
}

Encoding EncodingOf(std::string_view head, int64_t fileSize) {
  const std::string name = DetectEncoding(head, static_cast<size_t>(fileSize));
  const std::string_view mark = head.substr(0, std::min<size_t>(head.size(), 3));
  if (name == "Unicode") return {Charset::Utf16Le, mark.starts_with("\xFF\xFE") ? 2u : 0u};
  if (name == "Unicode Big Endian")
    return {Charset::Utf16Be, mark.starts_with("\xFE\xFF") ? 2u : 0u};
  const size_t markLength = mark == "\xEF\xBB\xBF" ? 3 : 0;
  // as the reader decodes the file, so that the sample shows the values it reads
  return {Charset::Utf8, markLength, DeclaredEncodingOf(LeadingDeclaredEncoding(head.substr(markLength))).decoder};
}

// UTF-8 text of bytes in the encoding.
std::string Decode(std::string_view bytes, const Encoding& encoding) {
  if (encoding.charset != Charset::Utf8) return Utf16ToUtf8(bytes, encoding.charset == Charset::Utf16Be);
  if (!encoding.codePage) return std::string(bytes);
  std::string text;
  encoding.codePage->Decode(bytes, text);
  return text;
}

// The first lines of text split at line feeds, each without trailing blanks and control
// characters; a final line feed ends the last line rather than starting an empty one.
std::vector<std::string> SplitLines(std::string_view text, size_t limit = SIZE_MAX) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size() && lines.size() < limit) {
    const size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(TrimRight(text.substr(start, end - start)));
    start = end + 1;
  }
  return lines;
}

void AppendLines(std::string& out, const std::vector<std::string>& lines, size_t from,
                 size_t count) {
  for (size_t i = from; i < lines.size() && i < from + count; ++i) out += lines[i] + "\r\n";
}

// The part of text that holds its last count lines as SplitLines cuts them: what follows
// the count-th line feed from the end, a final line feed not counted.
std::string_view LastLines(std::string_view text, size_t count) {
  size_t end = text.empty() ? 0 : text.size() - 1;
  while (count > 0) {
    const size_t feed = end == 0 ? std::string_view::npos : text.rfind('\n', end - 1);
    if (feed == std::string_view::npos) return text;
    end = feed;
    --count;
  }
  return text.substr(end + 1);
}

std::string TailText(const std::string& path, const Encoding& encoding, int64_t fileSize) {
  int64_t offset = std::max<int64_t>(fileSize - kTailBytes, encoding.markLength);
  if (encoding.charset != Charset::Utf8 && (offset - encoding.markLength) % 2 != 0) ++offset;
  std::string text = Decode(ReadBytes(path, offset, fileSize - offset), encoding);
  text.resize(std::min(text.find('\0'), text.size()));
  return text;
}

}  // namespace

std::string FileSizeText(int64_t bytes) {
  char text[64];
  if (bytes < 1024)
    std::snprintf(text, sizeof text, "%lld Bytes", static_cast<long long>(bytes));
  else if (bytes <= 1048575)
    std::snprintf(text, sizeof text, "%3.3f KB", bytes / 1024.0);
  else if (bytes <= 1073741823)
    std::snprintf(text, sizeof text, "%3.3f MB", bytes / 1048576.0);
  else
    std::snprintf(text, sizeof text, "%8.3f GB", bytes / 1073741824.0);
  return text;
}

std::string FileContentSample(const std::string& path, int64_t lineCount) {
  const int64_t fileSize = ContentSize(path);
  const int64_t headLimit = std::min(fileSize, kHeadBytes);
  const bool wideLines = lineCount <= 2 && fileSize > static_cast<int64_t>(kSampleCharacters);
  // The head grows until it holds the lines the sample shows: the first kWholeLines lines
  // are the same in any longer head.
  int64_t wanted = wideLines ? headLimit : std::min(headLimit, kFirstHeadBytes);
  std::string head = ReadBytes(path, 0, wanted);
  const Encoding encoding = EncodingOf(head, fileSize);
  const auto decodeHead = [&] {
    return Decode(std::string_view(head).substr(encoding.markLength), encoding);
  };
  std::string headText = decodeHead();
  while (wanted < headLimit && static_cast<int64_t>(head.size()) == wanted &&
         std::count(headText.begin(), headText.end(), '\n') < kWholeLines) {
    wanted = std::min(headLimit, 4 * wanted);
    head = ReadBytes(path, 0, wanted);
    headText = decodeHead();
  }

  std::string sample;
  if (wideLines) {
    sample = headText.substr(0, CodePointOffset(headText, kSampleCharacters));
    sample += kSeparator;
    return sample;
  }
  const std::vector<std::string> lines = SplitLines(headText, kWholeLines);
  if (lineCount <= kWholeLines) {
    AppendLines(sample, lines, 0, kWholeLines);
    return sample;
  }
  AppendLines(sample, lines, 0, kHeadLines);
  sample += kSeparator;
  const std::string tailText = TailText(path, encoding, fileSize);
  AppendLines(sample, SplitLines(LastLines(tailText, kTailLines)), 0, kTailLines);
  return sample;
}

void LogFileInfo(const std::string& path, int64_t lineCount) {
  TDebugHelper& debug = TDebugHelper::Instance();
  if (debug.IsDescribed(path)) return;
  debug.MarkDescribed(path);
  TLogger& log = TLog::Global();
  if (!log.IsEnabled(TLogLevel::Debug)) return;
  log.Debug(path);
  log.Debug(FileSizeText(ReadFileStamp(path).size));
  log.Debug(std::to_string(lineCount) + " lines");
  log.Debug(FileContentSample(path, lineCount));
}

}  // namespace pentra
