#pragma once
// What every file-based source needs: the file, the web address it may come from, and
// whether the file's name is shown as an extra column.
#include <string>

#include "session/SourceOptions.h"

namespace pentra {

class TFileSourceOptions : public TSourceOptions {
public:
  bool AddFileNameColumn = false;
  bool FileNameWithoutExt = false;
  // The folder the file-name column shows the file's path below (a folder source's data
  // folder); empty: the file's name alone.
  std::string FileNameBase;

  const std::string& FileName() const { return fileName_; }
  // Stores the path; the suggested table name becomes the file's name without folder and
  // extension (nor a compressed file's suffix).
  void SetFileName(const std::string& path);
  const std::string& Url() const { return url_; }
  void SetUrl(const std::string& url) { url_ = url; }

  // The URL when one is set, else the file path.
  std::string GetSourcePath() const override { return url_.empty() ? fileName_ : url_; }
  std::string GetSourceFileName() const override;
  void SetSourceFile(const std::string& path) override { SetFileName(path); }
  // The file-name column is text, whatever the names look like.
  void PrepareCreateTableStruct() override;
  // Key "url" (any case) sets the URL; other keys are ignored.
  void SetSourceParam(const std::string& key, const std::string& value) override;
  // "url" gives the URL, "datafile" the file path.
  std::string GetSourceParam(const std::string& key) const override;

  // Whether loading downloads a URL source (see TSessionContext).
  void UseContext(const TSessionContext& context) override { context_ = context; }

  void SaveToIni(TIniFile& ini, const std::string& section) override;
  // "SourceFile" ("DataFile" when empty) and "SourceUrl"; a URL source is downloaded to
  // its file here when needed, raising "Download exception: " + the reason on failure. A
  // file that is the session file, the database, the log file or the SQL-script output
  // (by identity) is refused before anything is downloaded.
  void LoadFromIni(const TIniFile& ini, const std::string& section) override;
  // A single source compares its URL when it has one, else its file; a source of a set
  // compares only the column selection.
  bool IsSame(const TDataConvertModel& other) const override;

protected:
  // Saved indexes stay even when they lie beyond the last column: the columns are found
  // again by their saved names.
  void CheckSelectedIndexes() override {}

private:
  void DownloadFromUrl(const TIniFile& session);

  std::string fileName_;
  std::string url_;
  TSessionContext context_;
};

}  // namespace pentra
