#pragma once
// Delimited text: one line per row, every value quoted, line breaks inside values
// flattened (every CR becomes a blank and every LF is removed).
#include <string>

#include "engine/FlatFileWriter.h"

namespace pentra {

class TTxtWriter : public TFlatFileWriter {
public:
  void SetDelimiter(std::string delimiter) { delimiter_ = std::move(delimiter); }
  void SetQuote(std::string quote) { quote_ = std::move(quote); }
  void SetWriteHeader(bool on) { writeHeader_ = on; }

  void BeforeWork() override;
  void NewRecord() override { line_.clear(); }
  void SetValue(int i, std::string_view text) override;
  void Write() override;

private:
  void AppendSeparator(int i);
  void AppendEscaped(std::string_view text);

  std::string delimiter_ = ",";
  std::string quote_ = "\"";
  bool writeHeader_ = true;
};

}  // namespace pentra
