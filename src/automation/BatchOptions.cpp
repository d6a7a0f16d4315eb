#include "automation/BatchOptions.h"

#include <filesystem>

#include "db/LogonOption.h"
#include "automation/BatchScript.h"

namespace pentra {

namespace {

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

}  // namespace

bool TBatchOptions::Check() {
  if (SessionFile.empty())
    Message = "Please enter sessoin file name.";
  else if (LogFile.empty())
    Message = "Please enter log file name.";
  else if (BatchFile.empty())
    Message = "Please enter batch file name.";
  // The run appends to its log and the script replaces its file: either would destroy a
  // session file of the same name.
  else if (SameFile(LogFile, SessionFile))
    Message = "Log file can not be the session file.";
  else if (SameFile(BatchFile, SessionFile))
    Message = "Batch file can not be the session file.";
  else if (!std::filesystem::exists(SessionFile))
    Message = "File " + SessionFile + " not exists.";
  else
    Message.clear();
  return Message.empty();
}

void TBatchOptions::Write() {
  const std::string program = ProgramPath.empty() ? RunningProgramPath() : ProgramPath;
  // A scheduled run starts in another folder: a relative name would name another file.
  const auto absolute = [](const std::string& path) { return std::filesystem::absolute(path).string(); };
  WriteBatchScript(BatchFile, BatchScriptText(program, KindWord, absolute(SessionFile), absolute(LogFile)));
}

bool TLogonBatchOptions::Check() {
  for (TDBLogonOption* logon : {SourceLogon, TargetLogon}) {
    if (logon && !logon->Validate()) {
      Message = logon->ErrorMessage;
      return false;
    }
  }
  return TBatchOptions::Check();
}

void TLogonBatchOptions::Write() {
  if (SourceLogon) SourceLogon->SaveToIni(SessionFile, "SourceDB");
  if (TargetLogon) TargetLogon->SaveToIni(SessionFile, "TargetDB");
  TBatchOptions::Write();
}

}  // namespace pentra
