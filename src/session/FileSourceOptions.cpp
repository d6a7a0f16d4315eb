/*
 * Implements a file-based source on top of the general source options. The file path and an
 * optional URL are stored, persisted and compared, and loading a session may download the URL into
 * the file. LoadFromIni calls the base first, then reads the path and the URL, then decides about
 * the download from the context stored earlier by UseContext.
 */
#include "session/FileSourceOptions.h"

#include <filesystem>

#include "app/Error.h"
#include "app/Log.h"
#include "app/TextUtils.h"
#include "db/DBObjectFactory.h"
#include "session/SessionInputs.h"
#include "xmlsource/FileDownloader.h"
#include "xmlsource/FileReader.h"

namespace pentra {

void TFileSourceOptions::SetFileName(const std::string& path) {
  fileName_ = path;
  SetSuggestedTableName(FileNameStem(path));
}

void TFileSourceOptions::PrepareCreateTableStruct() {
  TSourceOptions::PrepareCreateTableStruct();
  // This runs after the base has typed the columns, so the file-name column ends up as text.
  if (AddFileNameColumn) TableStruct().SetFieldType("FileName", TFieldType::ftString);
}

std::string TFileSourceOptions::GetSourceFileName() const {
  return std::filesystem::path(fileName_).filename().string();
}

void TFileSourceOptions::SetSourceParam(const std::string& key, const std::string& value) {
  if (ToLowerAscii(key) == "url") url_ = value;
}

std::string TFileSourceOptions::GetSourceParam(const std::string& key) const {
  const std::string lowered = ToLowerAscii(key);
  if (lowered == "url") return url_;
  if (lowered == "datafile") return fileName_;
  return "";
}

void TFileSourceOptions::SaveToIni(TIniFile& ini, const std::string& section) {
  TSourceOptions::SaveToIni(ini, section);
  ini.WriteString(section, "SourceFile", fileName_);
  ini.WriteString(section, "SourceUrl", url_);
}

void TFileSourceOptions::LoadFromIni(const TIniFile& ini, const std::string& section) {
  TSourceOptions::LoadFromIni(ini, section);
  SetFileName(ini.ReadString(section, "SourceFile"));
  // "DataFile" is read only when "SourceFile" is missing or empty.
  if (fileName_.empty()) SetFileName(ini.ReadString(section, "DataFile"));
  url_ = ini.ReadString(section, "SourceUrl");
  // A read-only context never downloads; a windowed run downloads only when the file does not
  // exist yet, and any other run downloads every time.
  const bool download = !context_.readOnly && (!context_.windowed || !std::filesystem::exists(fileName_));
  if (!url_.empty() && download) DownloadFromUrl(ini);
}

void TFileSourceOptions::DownloadFromUrl(const TIniFile& session) {
  TLogger& log = TLog::CmdLine();
  log.Info("Start download");
  log.Info("From " + url_);
  log.Info("To " + fileName_);
  try {
    // The download replaces its file: never one the run keeps or writes.
    std::vector<TRunInput> kept = SessionRunFiles(session);
    if (context_.destDBFactory) kept.push_back({"Database File", context_.destDBFactory->GetConnection().Database()});
    RefuseOutputOverInput("Download File", fileName_, kept);
    TMockProgressMonitor monitor;
    TFileDownloader(monitor, context_.webLimits).Download(url_, fileName_);
  } catch (const std::exception& e) {
    // A refused target is caught here as well, so it too is reported as a download exception; the
    // end of the download is logged before the error is raised.
    log.Info("End download");
    throw Error("Download exception: " + url_ + ": " + e.what());
  }
  log.Info("End download");
}

bool TFileSourceOptions::IsSame(const TDataConvertModel& other) const {
  const auto* o = dynamic_cast<const TFileSourceOptions*>(&other);
  if (!o) return false;
  if (SetType == "SetType1To1") {
    // For a single source, the URL decides when one is set, otherwise the file path does; the base
    // then compares the column selection.
    const bool sameOrigin = !url_.empty() ? url_ == o->url_ : fileName_ == o->fileName_;
    if (!sameOrigin) return false;
  }
  return TSourceOptions::IsSame(other);
}

}  // namespace pentra
