/*
 * Turns a source's end status into lines written through Output.
 */
#include "run/LogConvertOutputer.h"

#include "values/TimeText.h"

namespace pentra {

std::string TLogConvertOutputer::EndLine(const TConvertStatus& status) {
  std::string line = std::to_string(status.SuccessRows) + " records" + "    Elapsed: " +
                     FormatElapsed(static_cast<int64_t>(status.Elapsed()), true);
  // For example, 120 rows written and 3 failed give "120 records    Elapsed: <time>.  3 rows can
  // not convert."
  if (status.ErrorRows > 0) line += ".  " + std::to_string(status.ErrorRows) + " rows can not convert.";
  return line;
}

void TLogConvertOutputer::OnEnd(TConvertStatus& status) {
  if (!status.SourceDescription.empty() && !status.DestDescription.empty()) {
    Output(status.SourceDescription);
    Output(status.DestDescription);
  }
  Output(EndLine(status));
}

}  // namespace pentra
