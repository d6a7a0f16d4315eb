/*
 * Writes and reads the shell script that starts the program on a session file. ShellQuote makes
 * each path one single-quoted word for BatchScriptText. ShellUnquote and ShellWords take such text
 * apart again, and BatchScriptLogFile uses ShellWords to find the logfile= word. WriteBatchScript
 * puts the text on disk through a temporary file renamed over the target.
 */
#include "automation/BatchScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/Error.h"

namespace pentra {

std::string ShellQuote(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    // Single quotes take every other character literally, so only a quote needs care: it closes
    // the word, adds an escaped quote and reopens it, e.g. it's becomes 'it'\''s', and empty text
    // becomes ''.
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  quoted += '\'';
  return quoted;
}

std::optional<std::string> ShellUnquote(std::string_view command) {
  const size_t first = command.find_first_not_of(" \t");
  const size_t last = command.find_last_not_of(" \t");
  if (first == std::string_view::npos || command[first] != '\'' || command[last] != '\'' ||
      first == last)
    return std::nullopt;
  const std::string_view inner = command.substr(first + 1, last - first - 1);
  std::string text;
  for (size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] != '\'') {
      text += inner[i];
      continue;
    }
    // Inside the outer quotes a quote may only begin the four characters '\'' that ShellQuote
    // writes, e.g. 'it'\''s' gives it's, while 'a' 'b' gives nothing.
    if (inner.substr(i, 4) != "'\\''") return std::nullopt;
    text += '\'';
    i += 3;
  }
  return text;
}

std::string BatchScriptText(std::string_view program, std::string_view kindWord,
                            std::string_view sessionFile, std::string_view logFile) {
  std::string text = "#!/bin/sh\n";
  text += ShellQuote(program);
  text += "  ";
  text += kindWord;
  text += '=';
  text += ShellQuote(sessionFile);
  text += " logfile=";
  text += ShellQuote(logFile);
  text += '\n';
  return text;
}

namespace {

constexpr std::string_view kEscapedInDoubleQuotes = "$`\"\\";

}  // namespace

std::optional<std::vector<std::string>> ShellWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(std::move(word)), word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\'') {
      const size_t end = line.find('\'', i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      word += line.substr(i + 1, end - i - 1);
      i = end;
    } else if (c == '"') {
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        // Inside double quotes a backslash escapes only these four.
        const bool escaped = line[i] == '\\' && i + 1 < line.size() &&
                             kEscapedInDoubleQuotes.find(line[i + 1]) != std::string_view::npos;
        // Example: "a\$b" gives a$b, while "a\nb" keeps its backslash because n is not one of the
        // four.
        if (escaped) ++i;
        word += line[i];
      }
      if (i == line.size()) return std::nullopt;
    } else if (c == '\\' && i + 1 < line.size()) {
      word += line[++i];
    } else {
      word += c;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::optional<std::string> BatchScriptLogFile(std::string_view scriptText) {
  size_t start = 0;
  while (start < scriptText.size()) {
    const size_t end = std::min(scriptText.find('\n', start), scriptText.size());
    const std::string_view line = scriptText.substr(start, end - start);
    start = end + 1;
    // Skips the #!/bin/sh line and comment lines; a line with an open quote is skipped, not fatal.
    if (line.starts_with('#')) continue;
    const auto words = ShellWords(line);
    if (!words) continue;
    for (const std::string& word : *words) {
      // The value comes back unquoted, e.g. logfile='/x/it'\''s.log' gives /x/it's.log, and the
      // first such word in the script wins.
      if (word.starts_with("logfile=")) return word.substr(8);
    }
  }
  return std::nullopt;
}

std::string RunningProgramPath() {
  std::error_code error;
  // /proc/self/exe is the Linux link to the running executable's file.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) throw Error("Can not find the program's path: " + error.message());
  return program.string();
}

namespace {

[[noreturn]] void RaiseWriteError(const std::string& path, int error) {
  throw Error("Can not write batch file " + path + ": " + std::strerror(error));
}

}  // namespace

void WriteBatchScript(const std::string& path, std::string_view text) {
  // Written beside the target and renamed over it, so a failed write never leaves half a
  // script, and an existing file of that name is replaced rather than written through.
  std::string temp = path + ".XXXXXX";
  // mkstemp replaces XXXXXX with a unique suffix and creates the file for its owner only, hence
  // the fchmod to 0755. Keeping it in the target's folder keeps the rename on one file system.
  const int fd = mkstemp(temp.data());
  if (fd < 0) RaiseWriteError(path, errno);
  size_t written = 0;
  int error = 0;
  while (written < text.size() && error == 0) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) written += static_cast<size_t>(n);
  }
  if (error == 0 && fchmod(fd, 0755) != 0) error = errno;
  // A failing close can report a write that failed late, so it counts too, without overwriting an
  // earlier error.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    RaiseWriteError(path, error);
  }
}

}  // namespace pentra
