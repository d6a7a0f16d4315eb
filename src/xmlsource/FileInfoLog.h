#pragma once
// What the debug log tells about a source file: its size, line count and a sample of its text.
#include <cstdint>
#include <string>

namespace pentra {

// "512 Bytes", "1.500 KB", "2.000 MB", "   1.000 GB".
std::string FileSizeText(int64_t bytes);

// The file's text (unpacked when it is compressed) for the log and the "File" view: its first 100 lines; for more than 100
// lines the first 80 and the last 20 around a "..." separator; for at most 2 lines and more
// than 100000 bytes its first 100000 characters and the separator. Lines end with CR LF.
std::string FileContentSample(const std::string& path, int64_t lineCount);

// Logs path, size, line count and content sample at debug level, the first time a path is
// met since the debug log was last cleared.
void LogFileInfo(const std::string& path, int64_t lineCount);

}  // namespace pentra
