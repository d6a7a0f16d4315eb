/*
 * Saves the rows an import rejected into a comma-separated text file, through a TTxtWriter it
 * owns. Attach copies the reader's bad-file path, column names and column count into the writer's
 * settings, and Start clears the run's flags. WriteCurrentRow opens the file at the first rejected
 * row and copies the reader's current values into it. Finish closes the file and removes it when
 * it was opened but got no row. A failed open is remembered in failure_, so later rows fail at
 * once instead of trying both folders again.
 */
#include "engine/BadFileCreator.h"

#include <filesystem>

#include "app/FileUtils.h"
#include "app/Log.h"
#include "rows/DataReader.h"
#include "engine/TxtWriter.h"

namespace pentra {

namespace fs = std::filesystem;

TBadFileCreator::TBadFileCreator() : writer_(std::make_unique<TTxtWriter>()) {}

TBadFileCreator::~TBadFileCreator() = default;

void TBadFileCreator::Attach(TDataReader& reader) {
  reader_ = &reader;
  path_ = reader.GetBadFileName();
  columnCount_ = reader.GetFieldCount();
  std::vector<std::string> names;
  for (int i = 0; i < columnCount_; ++i) names.push_back(reader.GetFieldName(i));
  writer_->SetWriteFieldNames(std::move(names));
  writer_->SetEncoding("UTF-8 + BOM");
  writer_->SetDelimiter(",");
  writer_->SetQuote("\"");
  writer_->SetWriteHeader(reader.HasFieldNames());
}

void TBadFileCreator::Start() {
  hasRows_ = false;
  failure_.clear();
}

// Opened at the first bad row, so that a run without one leaves an earlier run's file as
// it is. Opening keeps that file as "<name>.bak" (see TFlatFileWriter::OpenFile).
bool TBadFileCreator::OpenFile() {
  // failure_ is cleared only by Start, so after a failed open no later row of the run tries to
  // open again.
  if (!failure_.empty()) return false;  // tried, and no place could take the file
  const std::string reason = OpenAt(path_);
  if (reason.empty()) return open_ = true;
  TLog::Global().Debug("Create bad file error: " + reason);
  try {
    // The fallback keeps only the file name: /data/in/bad.csv becomes <documents>/bad.csv. A
    // failure there is thrown, so both reasons end up together in failure_.
    const std::string fallback = DocumentsFolder() + "/" + fs::path(path_).filename().string();
    if (const std::string again = OpenAt(fallback); !again.empty()) throw std::runtime_error(again);
    path_ = fallback;
    return open_ = true;
  } catch (const std::exception& e) {
    failure_ = reason + "; " + e.what();
    TLog::Global().Debug("Create bad file error: " + failure_);
    return false;
  }
}

std::string TBadFileCreator::OpenAt(const std::string& path) {
  // A non-empty text from TestCreateBeside is returned as the reason, and the writer is never
  // given that path.
  if (std::string reason = TestCreateBeside(path); !reason.empty()) return reason;
  try {
    writer_->SetFileName(path);
    writer_->BeforeWork();
    return "";
  } catch (const std::exception& e) {
    return e.what();
  }
}

bool TBadFileCreator::WriteCurrentRow() {
  if (!reader_ || (!open_ && !OpenFile())) return false;
  try {
    writer_->NewRecord();
    for (int i = 0; i < columnCount_; ++i) writer_->SetValue(i, reader_->GetValue(i));
    writer_->Write();
    hasRows_ = true;
    return true;
  } catch (const std::exception& e) {
    failure_ = e.what();
    TLog::Global().Debug("Write bad file error: " + failure_);
    return false;
  }
}

std::string TBadFileCreator::CurrentRowText() const {
  std::string text;
  // Quoting matches the writer's settings: every value is in double quotes and inner quotes are
  // doubled, so a"b becomes "a""b". Without an attached reader the text is empty.
  for (int i = 0; reader_ && i < columnCount_; ++i) {
    if (i > 0) text += ',';
    text += '"';
    for (const char c : reader_->GetValue(i)) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    text += '"';
  }
  return text;
}

void TBadFileCreator::Finish() {
  if (!open_) return;  // nothing of this run's: an earlier run's file stays as it is
  open_ = false;
  try {
    writer_->AfterWork();
  } catch (const std::exception& e) {
    failure_ = e.what();
    TLog::Global().Debug(std::string("Close bad file error: ") + e.what());
  }
  // A file that was opened but took no row (its first write threw) is deleted. The ".bak" copy
  // that opening made of the earlier run's file stays as it is.
  if (!hasRows_) {
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
}

}  // namespace pentra
