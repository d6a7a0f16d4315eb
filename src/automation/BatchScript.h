#pragma once
// The shell script that starts the program on a session file, and the quoting that keeps
// any path one word of the shell whatever characters it holds.
#include <optional>
#include <string>
#include <string_view>

namespace pentra {

// One word of the POSIX shell: the text in single quotes, each ' written as '\''.
std::string ShellQuote(std::string_view text);

// The text of a command that is exactly one single-quoted word (as ShellQuote writes it,
// surrounding blanks allowed); nothing when the command is anything else.
std::optional<std::string> ShellUnquote(std::string_view command);

// "#!/bin/sh", then one line: the program, two blanks, kind=session, one blank,
// logfile=log, each path quoted as one word; every line ended by LF.
std::string BatchScriptText(std::string_view program, std::string_view kindWord,
                            std::string_view sessionFile, std::string_view logFile);

// The full path of the running program, which the script starts.
std::string RunningProgramPath();

// Writes the script in place of any file of that name, with mode 0755.
void WriteBatchScript(const std::string& path, std::string_view text);

}  // namespace pentra
