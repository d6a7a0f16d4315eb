#pragma once
// The files a session reads, and the rule that nothing a run writes may be one of them: a
// log or SQL file that names the database, the XML source or the session file would append
// to it or move it away.
#include <string>
#include <vector>

namespace pentra {

class TIniFile;

// One file a run reads, with the words its messages use for it ("Session File").
struct TRunInput {
  std::string role;
  std::string path;
};

// The session file itself, its XML source file (or the files of its folder that the
// filter takes) and its [TargetDB] database, read from the file's keys only: nothing is
// parsed, downloaded or logged on. A file that cannot be read gives just the session file.
std::vector<TRunInput> SessionInputFiles(const std::string& sessionFile);

// The files a run of the session writes or must keep besides its source, from the
// session's keys only: the session file, its [TargetDB] database, its log file and its
// SQL-script output. A download must not replace any of them.
std::vector<TRunInput> SessionRunFiles(const TIniFile& session);

// Raises "<output role> can not set to <input role>." with the path after a line break for
// the first input that is the output file itself (by identity); an empty output is nothing.
void RefuseOutputOverInput(const std::string& outputRole, const std::string& output,
                           const std::vector<TRunInput>& inputs);

}  // namespace pentra
