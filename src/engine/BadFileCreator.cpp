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

bool TBadFileCreator::OpenFile() {
  hasRows_ = false;
  try {
    if (!TestWrite(path_).empty()) path_ = DocumentsFolder() + "/" + fs::path(path_).filename().string();
    writer_->SetFileName(path_);
    writer_->BeforeWork();
    open_ = true;
  } catch (const std::exception& e) {
    TLog::Global().Debug(std::string("Create bad file error: ") + e.what());
  }
  return open_;
}

void TBadFileCreator::WriteCurrentRow() {
  if (!reader_ || (!open_ && !OpenFile())) return;
  try {
    writer_->NewRecord();
    for (int i = 0; i < columnCount_; ++i) writer_->SetValue(i, reader_->GetValue(i));
    writer_->Write();
    hasRows_ = true;
  } catch (const std::exception& e) {
    TLog::Global().Debug(std::string("Write bad file error: ") + e.what());
  }
}

void TBadFileCreator::Finish() {
  if (open_) {
    open_ = false;
    try {
      writer_->AfterWork();
    } catch (const std::exception& e) {
      TLog::Global().Debug(std::string("Close bad file error: ") + e.what());
    }
  }
  if (!hasRows_ && !path_.empty()) {
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
}

}  // namespace pentra
