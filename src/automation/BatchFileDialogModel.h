#pragma once
// The batch-file dialog's model: its two logon panels, the label of its first field, the
// files preset from a session file, and what "OK" and "Create && Schedule Task" check,
// write and say.
#include <string>
#include <string_view>

#include "automation/BatchFileCreator.h"

namespace pentra {

class TBatchFileDialogModel {
public:
  static constexpr std::string_view kSessionFilter =
      "Xml Import Session (*.xif;*.xin)|*.xif;*.xin|All files (*)|*";
  static constexpr std::string_view kLogFilter = "Log files (*.log)|*.log|All files (*)|*";

  // kindWord "task" (in any case) makes the dialog work on a task file.
  TBatchFileDialogModel(const TLogonBatchFileCreator& creator, std::string_view kindWord = "session");

  static constexpr std::string_view kNoLogonText = "No database logon on this side.";

  // "Sqlite (Source DB)" / "Sqlite (Target DB)" and the logon as command-line options with
  // its password shown as "******"; without such a logon (the XML source) no caption and
  // kNoLogonText.
  std::string SourceCaption() const { return creator_.SourceCaption(); }
  std::string SourceText() const;
  std::string TargetCaption() const { return creator_.TargetCaption(); }
  std::string TargetText() const;

  // "Session File", or "Task File" for the kind word "task".
  std::string SessionFileLabel() const;

  // The session file, with the log file and the batch file named after it.
  void SetSessionFile(std::string_view sessionFile);
  const TLogonBatchOptions& Options() const { return options_; }
  // The program the script starts; empty: the running program.
  void SetProgramPath(std::string programPath) { options_.ProgramPath = std::move(programPath); }

  // Takes the three fields and checks them; when the check passes writes the logons into
  // the session file and the script, and gives true. Otherwise Message() says why and
  // nothing is written. A failed write raises.
  bool Create(std::string_view sessionFile, std::string_view logFile, std::string_view batchFile);
  const std::string& Message() const { return options_.Message; }
  // "File " + the batch file + " Created."
  std::string CreatedMessage() const;

private:
  const TLogonBatchFileCreator& creator_;
  TLogonBatchOptions options_;
};

}  // namespace pentra
