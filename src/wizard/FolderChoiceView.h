#pragma once
// The folder page of an N To 1 import without its controls: the data folder, its file mask
// and recursion, the file-name column, moving imported files away, and "Preview", which
// scans the folder on a worker thread and shows how many files it holds and the first one.
//
// The page's controls stand behind TFolderChoiceControls; what the view sets there fires
// none of their events. The user's changes arrive through the events the view registers:
// "edtDataFolder.OnChange", "cbbFilter.OnChange", "chkRecursive.OnClick",
// "chkFileNameAsColumn.OnClick", "chkMoveFiles.OnClick" and "btnPreview.OnClick".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "wizard/DataConvertView.h"
#include "app/Worker.h"

namespace pentra {

class TFolderChoiceControls {
public:
  virtual ~TFolderChoiceControls() = default;
  virtual std::string DataFolder() const = 0;
  virtual void SetDataFolder(const std::string& folder) = 0;
  virtual void FocusDataFolder() = 0;
  virtual void SetFilterItems(const std::vector<std::string>& items) = 0;
  virtual std::string Filter() const = 0;
  virtual void SetFilter(const std::string& filter) = 0;
  virtual bool Recursive() const = 0;
  virtual void SetRecursive(bool on) = 0;
  virtual bool FileNameAsColumn() const = 0;
  virtual void SetFileNameAsColumn(bool on) = 0;
  virtual bool WithoutExt() const = 0;
  virtual void SetWithoutExt(bool on) = 0;
  virtual void EnableWithoutExt(bool enabled) = 0;
  virtual bool MoveFiles() const = 0;
  virtual void SetMoveFiles(bool on) = 0;
  virtual std::string MoveToFolder() const = 0;
  virtual void SetMoveToFolder(const std::string& folder) = 0;
  virtual void EnableMoveToFolder(bool enabled) = 0;
  virtual void FocusMoveToFolder() = 0;
  virtual void EnablePreview(bool enabled) = 0;
  virtual void ShowFileCount(const std::string& text) = 0;
  virtual void ShowFirstFile(const std::string& text) = 0;
  // A balloon at "Preview" for that long; an empty text closes it.
  virtual void ShowPreviewHint(const std::string& text, int milliseconds) = 0;
  virtual void ShowMessage(const std::string& text) = 0;
  // Runs the call on the window's thread, later; may be called from any thread.
  virtual void Post(std::function<void()> call) = 0;
};

// The settings of the page, as the controller copies them to and from the model.
struct TFolderChoice {
  std::string DataFolder;
  std::string Filter;
  bool Recursive = false;
  bool FileNameAsColumn = false;
  bool WithoutExt = false;
  bool MoveFiles = false;
  std::string MoveToFolder;
};

class TFolderChoiceView : public TDataConvertView {
public:
  static constexpr int kHintMs = 5000;
  static const char* const kPreviewHint;

  explicit TFolderChoiceView(std::unique_ptr<TFolderChoiceControls> controls);

  // "*.xml" and "*.*".
  static const std::vector<std::string>& FilterItems();

  // The folder, the move-to folder and the files found; scans when no scan was done.
  bool Check() override;

  TFolderChoice Choice() const;
  // Shows the settings of a loaded session and what its scan found; a blank data folder
  // is told ("Please select a data folder.").
  void ShowChoice(const TFolderChoice& choice, int fileCount, const std::string& firstFile);

  bool Scanned() const { return scanned_; }
  bool Scanning() const { return worker_.Busy(); }
  int FileCount() const { return fileCount_; }
  const std::string& FirstFile() const { return firstFile_; }
  TFolderChoiceControls& Controls() { return *controls_; }

private:
  struct TScan {
    int count = 0;
    std::string firstFile;
  };

  void RegisterEvents();
  // Folder, mask or recursion changed: the scan is gone until "Preview".
  void ScanSettingsChanged();
  void Preview();
  void ShowScan(int count, const std::string& firstFile);
  static TScan ScanFolder(const TFolderChoice& choice);
  bool CheckMoveToFolder();

  std::unique_ptr<TFolderChoiceControls> controls_;
  bool scanned_ = false;
  int fileCount_ = 0;
  std::string firstFile_;
  TWorker worker_;  // last: its thread ends first
};

}  // namespace pentra
