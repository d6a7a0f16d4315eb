/*
 * Drives the folder page of an N To 1 import. Edits to the folder, the mask or recursion drop the
 * last scan. "Preview" scans on the worker and shows the file count and the first file, and Check
 * validates the page before the wizard moves on. The scan result lives in scanned_, fileCount_ and
 * firstFile_: ShowScan sets them and ScanSettingsChanged clears them. Check reuses that result and
 * scans by itself, on the calling thread, only when no scan is done and none is running. The
 * worker hands results back through the controls' Post, so the finishing callback runs on the
 * window's thread.
 */
#include "wizard/FolderChoiceView.h"

#include <exception>
#include <filesystem>

#include "app/TextUtils.h"
#include "xmlsource/FolderScanner.h"

namespace pentra {

const char* const TFolderChoiceView::kPreviewHint = "Click \"Preview\" button to see the change";

TFolderChoiceView::TFolderChoiceView(std::unique_ptr<TFolderChoiceControls> controls)
    : controls_(std::move(controls)),
      worker_([target = controls_.get()](std::function<void()> call) { target->Post(std::move(call)); }) {
  controls_->SetFilterItems(FilterItems());
  // The first of the two items, "*.xml", is the starting mask.
  controls_->SetFilter(FilterItems().front());
  // Both dependent fields start disabled; the click handlers below then make them follow their
  // checkboxes.
  controls_->EnableWithoutExt(false);
  controls_->EnableMoveToFolder(false);
  RegisterEvents();
}

const std::vector<std::string>& TFolderChoiceView::FilterItems() {
  static const std::vector<std::string> items = {"*.xml", "*.*"};
  return items;
}

void TFolderChoiceView::RegisterEvents() {
  RegisterEvent("edtDataFolder", "OnChange", [this] { ScanSettingsChanged(); });
  RegisterEvent("cbbFilter", "OnChange", [this] { ScanSettingsChanged(); });
  RegisterEvent("chkRecursive", "OnClick", [this] { ScanSettingsChanged(); });
  RegisterEvent("chkFileNameAsColumn", "OnClick",
                [this] { controls_->EnableWithoutExt(controls_->FileNameAsColumn()); });
  RegisterEvent("chkMoveFiles", "OnClick", [this] { controls_->EnableMoveToFolder(controls_->MoveFiles()); });
  RegisterEvent("btnPreview", "OnClick", [this] { Preview(); });
}

void TFolderChoiceView::ScanSettingsChanged() {
  // With scanned_ false, Check scans again by itself unless a preview is running.
  scanned_ = false;
  fileCount_ = 0;
  firstFile_.clear();
  controls_->ShowFileCount("Files :");
  controls_->ShowFirstFile("First File :");
  // The balloon stays kHintMs (5000 ms) to prompt a new preview.
  controls_->ShowPreviewHint(kPreviewHint, kHintMs);
}

TFolderChoice TFolderChoiceView::Choice() const {
  // Both folders are trimmed, so a folder of only spaces counts as empty in Preview and Check.
  return {Trim(controls_->DataFolder()), controls_->Filter(),           controls_->Recursive(),
          controls_->FileNameAsColumn(), controls_->WithoutExt(),       controls_->MoveFiles(),
          Trim(controls_->MoveToFolder())};
}

TFolderChoiceView::TScan TFolderChoiceView::ScanFolder(const TFolderChoice& choice) {
  TFolderScanner scanner;
  // Static and fed only the copied choice, so running on the worker thread touches no member of
  // the view.
  scanner.Scan(choice.DataFolder, choice.Filter, choice.Recursive);
  return {scanner.Count(), scanner.FirstFile()};
}

void TFolderChoiceView::ShowScan(int count, const std::string& firstFile) {
  scanned_ = true;
  fileCount_ = count;
  firstFile_ = firstFile;
  controls_->ShowFileCount("Files : " + std::to_string(count));
  controls_->ShowFirstFile("First File : " + firstFile);
}

void TFolderChoiceView::Preview() {
  // An empty text with 0 ms closes any hint balloon still open.
  controls_->ShowPreviewHint("", 0);
  const TFolderChoice choice = Choice();
  if (choice.DataFolder.empty()) {
    controls_->ShowMessage("Please select data folder.");
    controls_->FocusDataFolder();
    return;
  }
  // Disabled until the callback, so a second scan cannot start while one runs; the callback
  // re-enables it first, even on failure.
  controls_->EnablePreview(false);
  // The choice is captured by value, so the worker never reads the controls from its own thread.
  worker_.Start([choice] { return ScanFolder(choice); },
                [this, filter = choice.Filter](TWorkResult<TScan> result) {
                  controls_->EnablePreview(true);
                  if (result.Failed()) {
                    controls_->ShowMessage(result.ErrorText());
                    return;
                  }
                  const TScan& scan = result.Value();
                  ShowScan(scan.count, scan.firstFile);
                  // A result of 0 files is still shown (count 0, blank first file), but listeners
                  // are not notified.
                  if (scan.count == 0) {
                    controls_->ShowMessage("No " + filter + " file in this folder.");
                    return;
                  }
                  try {
                    // An exception from NotifyChange becomes a message instead of escaping the
                    // posted callback.
                    NotifyChange();
                  } catch (const std::exception& error) {
                    controls_->ShowMessage(error.what());
                  }
                });
}

bool TFolderChoiceView::CheckMoveToFolder() {
  const TFolderChoice choice = Choice();
  // Without moving files, the move-to folder is not checked at all.
  if (!choice.MoveFiles) return true;
  std::string message;
  std::error_code error;
  // The first failing test wins: empty, then not a directory (an error from is_directory also
  // counts), then textually equal to the data folder.
  if (choice.MoveToFolder.empty())
    message = "Please select Move To Folder.";
  else if (!std::filesystem::is_directory(choice.MoveToFolder, error))
    message = "The Move To Folder \"" + choice.MoveToFolder + "\" does not exist.";
  else if (choice.MoveToFolder == choice.DataFolder)
    message = "The Move To Folder can not same to Data Folder.";
  if (message.empty()) return true;
  controls_->ShowMessage(message);
  controls_->FocusMoveToFolder();
  return false;
}

bool TFolderChoiceView::Check() {
  const TFolderChoice choice = Choice();
  if (choice.DataFolder.empty()) {
    controls_->ShowMessage("Please select data folder.");
    controls_->FocusDataFolder();
    return false;
  }
  if (!CheckMoveToFolder()) return false;
  // While a preview runs, the count as it stands is used; after a settings change that is 0, so
  // Check fails with "No ... file".
  if (!scanned_ && !Scanning()) {
    // This scan runs synchronously on the calling thread.
    const TScan scan = ScanFolder(choice);
    ShowScan(scan.count, scan.firstFile);
  }
  if (fileCount_ > 0) return true;
  controls_->ShowMessage("No " + choice.Filter + " file in this folder.");
  controls_->FocusDataFolder();
  return false;
}

void TFolderChoiceView::ShowChoice(const TFolderChoice& choice, int fileCount, const std::string& firstFile) {
  controls_->SetDataFolder(choice.DataFolder);
  controls_->SetFilter(choice.Filter);
  controls_->SetRecursive(choice.Recursive);
  controls_->SetFileNameAsColumn(choice.FileNameAsColumn);
  controls_->SetWithoutExt(choice.WithoutExt);
  controls_->EnableWithoutExt(choice.FileNameAsColumn);
  controls_->SetMoveFiles(choice.MoveFiles);
  controls_->SetMoveToFolder(choice.MoveToFolder);
  controls_->EnableMoveToFolder(choice.MoveFiles);
  // Trimming is only for this test; the controls keep the text as given. A blank folder leaves the
  // scan state untouched.
  if (Trim(choice.DataFolder).empty()) {
    controls_->ShowMessage("Please select a data folder.");
    return;
  }
  // Setting the controls above fires no events, so scanned_ stays true here and Check trusts the
  // loaded count instead of rescanning.
  ShowScan(fileCount, firstFile);
}

}  // namespace pentra
