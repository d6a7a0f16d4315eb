#pragma once
// The URL page of a 1 To 1 import without its controls: the address, the local file proposed
// from it in the documents folder, "Save File" and "Stop", the download on a worker thread
// with its progress, and "Next", which downloads what is not downloaded yet before the wizard
// goes on to the source page.
#include <functional>
#include <memory>
#include <string>

#include "app/Worker.h"
#include "run/GUIProgressMonitor.h"
#include "wizard/RunDisplay.h"

namespace pentra {

class TFileDownloader;

class TUrlControls {
public:
  virtual ~TUrlControls() = default;
  virtual std::string Url() const = 0;
  virtual void SetUrl(const std::string& url) = 0;
  virtual void FocusUrl() = 0;
  virtual std::string SaveTo() const = 0;
  virtual void SetSaveTo(const std::string& file) = 0;
  virtual void FocusSaveTo() = 0;
  // While a download runs: "Save File" off, "Stop" on, the wait cursor; and back.
  virtual void ShowSaving(bool saving) = 0;
  virtual void ShowProgress(const TProgressState& progress) = 0;
  virtual void ShowMessage(const std::string& text) = 0;
  // An error for the program's error report.
  virtual void ReportError(const std::string& text) = 0;
  // Presses "Next" again (a download that "Next" started has ended complete).
  virtual void GoOn() = 0;
  // Runs the call on the window's thread, later; may be called from any thread.
  virtual void Post(std::function<void()> call) = 0;
};

class TUrlPage {
public:
  // The local file for a URL: its last part without any query, "a" when that is empty,
  // without extension, + "." + the item type in lower case, in the given folder.
  static std::string ProposedFileName(const std::string& url, const std::string& folder,
                                      const std::string& itemType = "xml");
  // Where downloads go unless "Save To" names another file: the documents folder.
  static std::string DownloadFolder();
  // The page's line that tells where that is.
  static std::string DownloadFolderHint();

  explicit TUrlPage(TUrlControls& controls);
  ~TUrlPage();

  // The URL box changed: the "Save To" name is proposed from it.
  void UrlChanged();
  // "Save File": the two boxes are checked, then the download starts.
  void SaveFile();
  // "Stop": the download ends at once.
  void Stop();
  // "Next": true when the file is there and complete. A file not downloaded yet, or not
  // fully, is fetched (with its progress, and "Stop"), and the page goes on by itself once
  // that download is complete.
  bool Accept();

  bool Downloading() const { return worker_.Busy(); }
  // The progress bar stands at its maximum.
  bool Complete() const;
  const TProgressState& Progress() const { return progress_; }

private:
  bool CheckInput();
  void StartDownload(bool goOn);
  void Finished(const TWorkError& result, bool goOn);
  void TakeProgress();

  // The page's monitor, which also carries "Stop" to the downloader whenever it hears from
  // it, so a stop pressed while the transfer starts is not lost.
  class TStoppingMonitor : public TProgressMonitor {
  public:
    TStoppingMonitor(TUrlPage& page, TProgressView& view) : page_(page), display_(view, "bytes") {}
    void SetTotal(int64_t total) override;
    void Progress(int64_t done) override;
    void Finish(int64_t done) override { display_.Finish(done); }
    void Reset() override;
    void ShowStatus(std::string_view text) override { display_.ShowStatus(text); }
    void ShowText(std::string_view text) override { display_.ShowText(text); }

  private:
    void PassStop();
    TUrlPage& page_;
    TGUIProgressMonitor display_;
  };

  TUrlControls& controls_;
  TRunDisplay display_;
  TStoppingMonitor monitor_;
  std::unique_ptr<TFileDownloader> downloader_;
  TProgressState progress_;
  TWorker worker_;  // last: its thread ends first
};

}  // namespace pentra
