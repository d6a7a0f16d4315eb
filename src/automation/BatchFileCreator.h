#pragma once
// Makes batch files for saved sessions: presets the options for a session file, describes
// the logons without their passwords, and checks and writes. The application object owns
// one, made with the logon options of both database sides.
#include <string>
#include <string_view>

#include "automation/BatchOptions.h"

namespace pentra {

class TLogonBatchFileCreator {
public:
  static constexpr std::string_view kDefaultExtension = "sh";
  static constexpr std::string_view kFilter = "Shell scripts (*.sh)|*.sh";

  TLogonBatchFileCreator(TDBLogonOption* sourceLogon, TDBLogonOption* targetLogon)
      : sourceLogon_(sourceLogon), targetLogon_(targetLogon) {}

  TDBLogonOption* SourceLogon() const { return sourceLogon_; }
  TDBLogonOption* TargetLogon() const { return targetLogon_; }

  // Options with both logons; for a session file, the log file and the batch file beside
  // it, named after it with ".log" and ".sh". The kind word is "task" when kindWord is
  // "task" in any case, else "session".
  TLogonBatchOptions NewOptions(std::string_view sessionFile = {},
                                std::string_view kindWord = "session") const;

  // "Sqlite (Source DB)" / "Sqlite (Target DB)"; empty without such a logon.
  std::string SourceCaption() const;
  std::string TargetCaption() const;
  // The logon as command-line options with the password value shown as "******" (an empty
  // one stays empty: there is nothing to hide).
  static std::string MaskedLogonText(const TDBLogonOption& logon);

  // Checks the options; when they pass, writes them and gives true, else false with the
  // options' Message set and nothing written.
  bool Create(TLogonBatchOptions& options) const;

private:
  TDBLogonOption* sourceLogon_;  // not owned
  TDBLogonOption* targetLogon_;  // not owned
};

}  // namespace pentra
