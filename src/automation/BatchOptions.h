#pragma once
// What a batch file is made of: the session it runs, the run's log file, the script's own
// path, and the database logons that go into the session file for the command-line run.
#include <string>

namespace pentra {

class TDBLogonOption;

class TBatchOptions {
public:
  virtual ~TBatchOptions() = default;

  std::string KindWord = "session";  // the parameter name before the session file
  std::string SessionFile;
  std::string LogFile;
  std::string BatchFile;
  std::string ProgramPath;  // the program the script starts; empty: the running program
  std::string Message;      // the text of the last failed check

  // The first failure sets Message and gives false.
  virtual bool Check();
  // Writes the batch file, replacing any file of that name; the session and log files are
  // named by their full paths.
  virtual void Write();
};

class TLogonBatchOptions : public TBatchOptions {
public:
  TDBLogonOption* SourceLogon = nullptr;  // not owned; absent for XML imports
  TDBLogonOption* TargetLogon = nullptr;  // not owned

  // The logons' own checks come first, then the file names.
  bool Check() override;
  // Saves the logons into the session file ("SourceDB", "TargetDB"; the file is then
  // readable by its owner only), then writes the batch file.
  void Write() override;
};

}  // namespace pentra
