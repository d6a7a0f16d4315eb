/*
 * Writes delimited text rows. SetValue appends each quoted, escaped value and its delimiter to
 * line_, and Write ends the line and emits it.
 */
#include "engine/TxtWriter.h"

namespace pentra {

void TTxtWriter::BeforeWork() {
  OpenFile();
  if (!writeHeader_) return;
  // the names as values are written, so that a name holding the quote stays one field
  NewRecord();
  const auto& names = WriteFieldNames();
  for (size_t i = 0; i < names.size(); ++i) SetValue(static_cast<int>(i), names[i]);
  WriteText(line_ + "\r\n");
  line_.clear();
}

void TTxtWriter::SetValue(int i, std::string_view text) {
  line_ += quote_;
  AppendEscaped(text);
  line_ += quote_;
  AppendSeparator(i);
}

void TTxtWriter::AppendSeparator(int i) {
  if (i + 1 < static_cast<int>(WriteFieldNames().size())) line_ += delimiter_;
}

void TTxtWriter::AppendEscaped(std::string_view text) {
  // A double quote is doubled only when it is the quote character. CR becomes a blank and LF is
  // dropped, so "a", CR, LF, "b" gives "a b".
  const bool doubleQuotes = quote_ == "\"";
  for (const char c : text) {
    if (c == '"' && doubleQuotes) {
      line_ += "\"\"";
    } else if (c == '\r') {
      line_ += ' ';
    } else if (c != '\n') {
      line_ += c;
    }
  }
}

void TTxtWriter::Write() {
  line_ += "\r\n";
  WriteRow(line_);
}

}  // namespace pentra
