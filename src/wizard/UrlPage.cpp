/*
 * Drives the URL page. It proposes a file name, checks its two boxes and runs a TFileDownloader on
 * worker_. The downloader's monitor feeds display_, which posts TakeProgress to the window's
 * thread. Finished follows every download and, for one that Accept started, presses Next again
 * once the progress has reached its maximum.
 */
#include "wizard/UrlPage.h"

#include <exception>
#include <filesystem>

#include "app/FileUtils.h"
#include "app/TextUtils.h"
#include "xmlsource/FileDownloader.h"

namespace pentra {

std::string TUrlPage::ProposedFileName(const std::string& url, const std::string& folder, const std::string& itemType) {
  // Example: "a/b/feed.txt?x=1" gives the address "a/b/feed.txt", the name "feed.txt" and the stem
  // "feed"; with folder F the result is "F/feed.xml".
  std::string address = url.substr(0, url.find_first_of("?#"));
  // When there is no slash, rfind returns npos and npos+1 wraps to zero, so the whole address is
  // taken.
  std::string name = address.substr(address.rfind('/') + 1);
  if (name.empty()) name = "a";
  std::string stem = std::filesystem::path(name).stem().string();
  if (stem.empty()) stem = "a";
  return folder + "/" + stem + "." + ToLowerAscii(itemType);
}

std::string TUrlPage::DownloadFolder() { return DocumentsFolder(); }

std::string TUrlPage::DownloadFolderHint() {
  return "Downloads go to " + DownloadFolder() + " unless \"Save To\" names another file.";
}

TUrlPage::TUrlPage(TUrlControls& controls)
    : controls_(controls),
      display_([this] { controls_.Post([this] { TakeProgress(); }); }),
      monitor_(*this, display_.RowView()),
      worker_([this](std::function<void()> call) { controls_.Post(std::move(call)); }) {}

TUrlPage::~TUrlPage() {
  Stop();
}

void TUrlPage::UrlChanged() {
  const std::string url = Trim(controls_.Url());
  if (url.empty()) return;
  try {
    controls_.SetSaveTo(ProposedFileName(url, DownloadFolder()));
  } catch (const std::exception& error) {
    controls_.ReportError(error.what());
  }
}

bool TUrlPage::CheckInput() {
  if (Trim(controls_.Url()).empty()) {
    controls_.ShowMessage("Please enter URL.");
    controls_.FocusUrl();
    return false;
  }
  if (Trim(controls_.SaveTo()).empty()) {
    controls_.ShowMessage("Please enter \"Save To\" filename.");
    controls_.FocusSaveTo();
    return false;
  }
  return true;
}

void TUrlPage::SaveFile() {
  if (!Downloading() && CheckInput()) StartDownload(false);
}

void TUrlPage::Stop() {
  worker_.Stop();
  // The worker's stop flag is set first, so a downloader that is not reached here still hears it
  // through PassStop at its next report.
  if (downloader_) downloader_->Stop();
}

void TUrlPage::TStoppingMonitor::PassStop() {
  if (page_.worker_.Stopping()) page_.downloader_->Stop();
}

void TUrlPage::TStoppingMonitor::Reset() {
  display_.Reset();
  PassStop();
}

void TUrlPage::TStoppingMonitor::SetTotal(int64_t total) {
  display_.SetTotal(total);
  PassStop();
}

void TUrlPage::TStoppingMonitor::Progress(int64_t done) {
  display_.Progress(done);
  PassStop();
}

bool TUrlPage::Complete() const { return progress_.Maximum > 0 && progress_.Position >= progress_.Maximum; }

bool TUrlPage::Accept() {
  if (Downloading() || !CheckInput()) return false;
  std::error_code error;
  // A full progress bar alone is not enough: the named path must also be a regular file, and a
  // filesystem error counts as not there.
  if (Complete() && std::filesystem::is_regular_file(Trim(controls_.SaveTo()), error)) return true;
  StartDownload(true);
  return false;
}

void TUrlPage::StartDownload(bool goOn) {
  const std::string url = Trim(controls_.Url());
  const std::string file = Trim(controls_.SaveTo());
  // Both callers start a download only when none is running, so the previous downloader is no
  // longer in use when it is replaced.
  downloader_ = std::make_unique<TFileDownloader>(monitor_);
  controls_.ShowSaving(true);
  worker_.Start([downloader = downloader_.get(), url, file] { downloader->Download(url, file); },
                [this, goOn](TWorkResult<void> result) { Finished(result, goOn); });
}

void TUrlPage::Finished(const TWorkError& result, bool goOn) {
  // The progress is taken once more, so Complete sees the final position before Finished decides.
  TakeProgress();
  controls_.ShowSaving(false);
  if (result.Failed()) {
    controls_.ReportError(result.ErrorText());
    return;
  }
  if (!goOn) return;
  if (Complete()) {
    controls_.GoOn();
    return;
  }
  controls_.ShowMessage("Download not complete, please try again.");
  controls_.FocusSaveTo();
}

void TUrlPage::TakeProgress() {
  const TRunDisplayChanges changes = display_.Take();
  progress_ = changes.Rows;
  controls_.ShowProgress(progress_);
}

}  // namespace pentra
