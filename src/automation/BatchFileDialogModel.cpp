/*
 * Backs the batch-file dialog: it holds one options object preset by the creator, shows each
 * side's logon masked, and hands the edited fields to the creator to check and write.
 */
#include "automation/BatchFileDialogModel.h"

#include "app/TextUtils.h"
#include "db/LogonOption.h"

namespace pentra {

namespace {

// The trimmed masked command line, or kNoLogonText when that side has no logon.
std::string MaskedText(const TDBLogonOption* logon) {
  return logon ? Trim(TLogonBatchFileCreator::MaskedLogonText(*logon)) : std::string(TBatchFileDialogModel::kNoLogonText);
}

}  // namespace

TBatchFileDialogModel::TBatchFileDialogModel(const TLogonBatchFileCreator& creator, std::string_view kindWord)
    : creator_(creator), options_(creator.NewOptions({}, kindWord)) {}

std::string TBatchFileDialogModel::SourceText() const { return MaskedText(creator_.SourceLogon()); }

std::string TBatchFileDialogModel::TargetText() const { return MaskedText(creator_.TargetLogon()); }

std::string TBatchFileDialogModel::SessionFileLabel() const {
  return options_.KindWord == "task" ? "Task File" : "Session File";
}

// NewOptions builds fresh options, so the kind word and program path already chosen are carried
// over while the three files are replaced.
void TBatchFileDialogModel::SetSessionFile(std::string_view sessionFile) {
  TLogonBatchOptions preset = creator_.NewOptions(sessionFile, options_.KindWord);
  preset.ProgramPath = options_.ProgramPath;
  options_ = preset;
}

bool TBatchFileDialogModel::Create(std::string_view sessionFile, std::string_view logFile,
                                   std::string_view batchFile) {
  // Fields are trimmed before the check; on failure the creator leaves its reason in
  // options_.Message.
  options_.SessionFile = Trim(sessionFile);
  options_.LogFile = Trim(logFile);
  options_.BatchFile = Trim(batchFile);
  return creator_.Create(options_);
}

std::string TBatchFileDialogModel::CreatedMessage() const { return "File " + options_.BatchFile + " Created."; }

}  // namespace pentra
