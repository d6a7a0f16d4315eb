#pragma once
// The outputer of a command-line run: row errors, stop reasons and each source's end line
// go to the run's log file.
#include "run/ConvertOutputer.h"

namespace pentra {

class TLogConvertOutputer : public TConvertOutputer {
public:
  explicit TLogConvertOutputer(std::string logFile = {}) { SetLogFile(std::move(logFile)); }

  // "<rows> records    Elapsed: hh:mm:ss.zzz", then ".  <n> rows can not convert." when
  // rows failed.
  static std::string EndLine(const TConvertStatus& status);

protected:
  void OnError(TConvertStatus& status) override { Output(status.ErrorText); }
  void OnStop(TConvertStatus& status) override { Output(status.Message); }
  // The source and destination descriptions when both are set, then the end line.
  void OnEnd(TConvertStatus& status) override;
};

}  // namespace pentra
