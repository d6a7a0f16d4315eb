#pragma once
// A file writer that writes one text line (or statement) per row. Rows are held back and
// written out in blocks; a block the file cannot take (a full disk) ends the work with a
// TDestinationError, the file cut back to the rows written before it.
#include <string>
#include <string_view>

#include "engine/EncodedFile.h"
#include "engine/FileWriter.h"

namespace pentra {

class TFlatFileWriter : public TFileWriter {
public:
  // Writes out the rows held back.
  void Commit() override;
  // Writes out the rest and closes the file.
  void AfterWork() override;

protected:
  // Expands the path, creates its folders, keeps an existing file as name + ".bak", then
  // creates the file empty with the encoding's byte-order mark.
  void OpenFile();
  // Text that is not a row: a header line, a statement before the rows.
  void WriteText(std::string_view text) { file_.Write(text); }
  void WriteRow(std::string_view text);

  std::string line_;  // the line or statement being built

private:
  // acceptedHeld: the held rows the caller already reported written (for the message).
  void FlushRows(std::string_view action, int acceptedHeld);

  TEncodedFile file_;
  int rowsWritten_ = 0;  // rows the file holds
  int rowsHeld_ = 0;     // rows held back
};

}  // namespace pentra
