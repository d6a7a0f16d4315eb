#include "automation/BatchFileCreator.h"

#include <filesystem>

#include "app/TextUtils.h"
#include "db/LogonOption.h"

namespace pentra {

namespace {

std::string WithExtension(std::string_view file, std::string_view extension) {
  return std::filesystem::path(file).replace_extension(extension).string();
}

std::string Caption(const TDBLogonOption* logon, std::string_view side) {
  return logon ? logon->GetDBTypeCaption() + " (" + std::string(side) + ")" : std::string();
}

}  // namespace

TLogonBatchOptions TLogonBatchFileCreator::NewOptions(std::string_view sessionFile,
                                                      std::string_view kindWord) const {
  TLogonBatchOptions options;
  options.SourceLogon = sourceLogon_;
  options.TargetLogon = targetLogon_;
  options.KindWord = ToLowerAscii(kindWord) == "task" ? "task" : "session";
  if (!sessionFile.empty()) {
    options.SessionFile = sessionFile;
    options.LogFile = WithExtension(sessionFile, ".log");
    options.BatchFile = WithExtension(sessionFile, "." + std::string(kDefaultExtension));
  }
  return options;
}

std::string TLogonBatchFileCreator::SourceCaption() const { return Caption(sourceLogon_, "Source DB"); }

std::string TLogonBatchFileCreator::TargetCaption() const { return Caption(targetLogon_, "Target DB"); }

std::string TLogonBatchFileCreator::MaskedLogonText(const TDBLogonOption& logon) {
  // The password is found by its own value, so a quote inside it can not end the mask
  // early and leave the rest of it in view.
  const std::string text = logon.GetCommandLineText();
  if (logon.Password.empty()) return text;  // nothing to hide: an empty password shows as empty
  const std::string shown = "password=\"" + logon.Password + "\"";
  const size_t at = text.find(shown);
  if (at == std::string::npos) return ReplaceAll(text, logon.Password, "******");
  return text.substr(0, at) + "password=\"******\"" + text.substr(at + shown.size());
}

bool TLogonBatchFileCreator::Create(TLogonBatchOptions& options) const {
  if (!options.Check()) return false;
  options.Write();
  return true;
}

}  // namespace pentra
