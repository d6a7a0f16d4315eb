/*
 * Writes rows as text through a TEncodedFile. It counts rows written and rows held, so a failed
 * flush can report how many rows the file keeps. OpenFile backs up any existing file. WriteRow
 * buffers rows and flushes at 64 KiB, and Commit and AfterWork flush the rest. Each failed flush
 * becomes a TDestinationError.
 */
#include "engine/FlatFileWriter.h"

#include <filesystem>

#include "app/Error.h"
#include "app/FileUtils.h"
#include "engine/WriteFailure.h"
#include "rows/DestinationError.h"

namespace pentra {

namespace fs = std::filesystem;

namespace {
constexpr size_t kBlockBytes = 64 * 1024;
}  // namespace

void TFlatFileWriter::OpenFile() {
  ExpandFilePath();
  const std::string& path = FilePath();
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) CreateFolders(folder.string());
  std::error_code error;
  // symlink_status also sees a dangling link, and the link itself is renamed, not its target.
  if (fs::exists(fs::symlink_status(path, error))) {  // a link itself is kept, never followed
    const std::string backup = path + ".bak";
    // The error from remove is overwritten by rename, so only a failed rename throws.
    fs::remove(backup, error);
    fs::rename(path, backup, error);
    if (error) throw Error("Cannot rename \"" + path + "\" to \"" + backup + "\". " + error.message());
  }
  file_.Open(path, Encoding());
  rowsWritten_ = 0;
  rowsHeld_ = 0;
}

void TFlatFileWriter::WriteRow(std::string_view text) {
  file_.Write(text);
  ++rowsHeld_;
  // Suppose row 300 pushes the buffer past 64 KiB with 100 rows written and 200 held. The message
  // names row 300, and 199 held rows count as accepted, because the current row has not yet been
  // reported written.
  if (file_.HeldBytes() >= kBlockBytes)
    FlushRows("writing row " + std::to_string(rowsWritten_ + rowsHeld_) + " of", rowsHeld_ - 1);
}

void TFlatFileWriter::FlushRows(std::string_view action, int acceptedHeld) {
  try {
    file_.Flush();
  } catch (const std::exception& e) {
    throw TDestinationError(FileFailureText(e.what(), action, FilePath(), rowsWritten_, rowsHeld_), acceptedHeld);
  }
  rowsWritten_ += rowsHeld_;
  rowsHeld_ = 0;
}

void TFlatFileWriter::Commit() {
  if (file_.IsOpen()) FlushRows("writing to", rowsHeld_);
}

void TFlatFileWriter::AfterWork() {
  // FailAndClose closes the file, so after a failed flush there is nothing left to flush or close.
  if (!file_.IsOpen()) return;  // a failed write closed it
  FlushRows("writing to", rowsHeld_);
  try {
    file_.Close();
  } catch (const std::exception& e) {
    throw TDestinationError(FileFailureText(e.what(), "closing", FilePath(), rowsWritten_, 0), 0);
  }
}

}  // namespace pentra
