#pragma once
// A file writer that writes one text line (or statement) per row.
#include <string>

#include "engine/EncodedFile.h"
#include "engine/FileWriter.h"

namespace pentra {

class TFlatFileWriter : public TFileWriter {
public:
  void AfterWork() override { file_.Close(); }

protected:
  // Expands the path, creates its folders, keeps an existing file as name + ".bak", then
  // creates the file empty with the encoding's byte-order mark.
  void OpenFile();
  void WriteText(std::string_view text) { file_.Write(text); }

  std::string line_;  // the line or statement being built

private:
  TEncodedFile file_;
};

}  // namespace pentra
