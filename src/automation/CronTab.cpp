/*
 * Reads the current user's crontab by running the crontab program with "-l" and splitting its
 * output into lines. It replaces the crontab whole by piping the joined lines to the program with
 * "-". A caller that reads, changes some lines and writes back keeps every other line as it was.
 */
#include "automation/CronTab.h"

#include <algorithm>
#include <string_view>

#include "app/Error.h"
#include "app/TextUtils.h"
#include "app/CronProcess.h"

namespace pentra {

std::vector<std::string> TCronTab::ReadLines() const {
  const TProcessResult result = RunProcess({program_, "-l"});
  if (result.ExitCode != 0) {
    // A failed run whose error output mentions "no crontab for" means the user has no crontab yet,
    // so it is treated as an empty one rather than an error.
    if (ContainsText(result.ErrorOutput, "no crontab for")) return {};
    throw Error("Can not read the crontab: " + Trim(result.ErrorOutput));
  }
  // Lines are kept exactly as they are: the user's own lines are written back unchanged.
  std::vector<std::string> lines;
  std::string_view rest = result.Output;
  while (!rest.empty()) {
    // For a last line without a break, find returns npos and min clamps it to the size. For
    // example, "a\n\nb\n" gives "a", "", "b", with no empty line after the final break.
    const size_t end = std::min(rest.find('\n'), rest.size());
    lines.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return lines;
}

void TCronTab::WriteLines(const std::vector<std::string>& lines) const {
  std::string text;
  // Every line, the last included, gets its own break, so the text always ends with one.
  for (const std::string& line : lines) text += line + "\n";
  const TProcessResult result = RunProcess({program_, "-"}, text);
  if (result.ExitCode != 0) throw Error("Can not write the crontab: " + Trim(result.ErrorOutput));
}

}  // namespace pentra
