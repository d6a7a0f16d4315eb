#pragma once
// The shell script that starts the program on a session file, and the quoting that keeps
// any path one word of the shell whatever characters it holds.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The words of one shell command line: blanks separate them, single quotes keep text as
// it stands, double quotes and backslashes work as the shell has them. Nothing when a quote
// is left open.
std::optional<std::vector<std::string>> ShellWords(std::string_view line);

// The log file a script written by BatchScriptText names (the value of its logfile= word);
// nothing for a script without one.
std::optional<std::string> BatchScriptLogFile(std::string_view scriptText);

// The full path of the running program, which the script starts.
std::string RunningProgramPath();

// Writes the script in place of any file of that name, with mode 0755.
void WriteBatchScript(const std::string& path, std::string_view text);

}  // namespace pentra
