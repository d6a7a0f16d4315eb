/*
 * A new appender is made for each line, so the log file is not held open between lines.
 */
#include "run/Outputer.h"

#include "app/Log.h"

namespace pentra {

void TOutputer::Output(std::string_view text) {
  if (!logFile_.empty()) TFileLogAppender(logFile_).Append(std::string(text));
  if (echo_) echo_(text);
}

}  // namespace pentra
