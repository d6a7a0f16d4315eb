/*
 * Composes the failure text for database and file destinations. Both use one helper and differ
 * only in the words for kept rows and lost rows.
 */
#include "engine/WriteFailure.h"

namespace pentra {

namespace {

std::string FailureText(std::string_view message, std::string_view action, std::string_view target, int keptRows,
                        std::string_view kept, int lostRows, std::string_view lost) {
  std::string text(message);
  text += ' ';
  text += action;
  text += ' ';
  text += target;
  // With no rows on either side the text gets a short ending. Otherwise the kept rows are counted
  // and the lost rows follow as a range: 3 kept and 1 lost read "3 rows written, row 4 not
  // written".
  if (keptRows == 0 && lostRows == 0) {
    text += "; nothing written";
  } else {
    text += "; " + std::to_string(keptRows) + (keptRows == 1 ? " row " : " rows ");
    text += kept;
    if (lostRows > 0) {
      text += ", " + RowRange(keptRows + 1, keptRows + lostRows) + " ";
      text += lost;
    }
  }
  return text;
}

}  // namespace

std::string RowRange(int first, int last) {
  if (first == last) return "row " + std::to_string(first);
  return "rows " + std::to_string(first) + "-" + std::to_string(last);
}

std::string DatabaseFailureText(std::string_view message, std::string_view action, std::string_view database,
                                int committedRows, int lostRows) {
  return FailureText(message, action, database, committedRows, "committed", lostRows, "rolled back");
}

std::string FileFailureText(std::string_view message, std::string_view action, std::string_view file,
                            int writtenRows, int lostRows) {
  return FailureText(message, action, file, writtenRows, "written", lostRows, "not written");
}

}  // namespace pentra
