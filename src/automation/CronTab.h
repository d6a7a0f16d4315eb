#pragma once
// The current user's crontab, read and replaced whole through the crontab program found on
// PATH (tests put a stand-in first on PATH).
#include <string>
#include <vector>

namespace pentra {

class TCronTab {
public:
  explicit TCronTab(std::string program = "crontab") : program_(std::move(program)) {}

  // "crontab -l"; a user without a crontab has no lines.
  std::vector<std::string> ReadLines() const;
  // "crontab -" with the lines, each ended by a line break.
  void WriteLines(const std::vector<std::string>& lines) const;

private:
  std::string program_;
};

}  // namespace pentra
