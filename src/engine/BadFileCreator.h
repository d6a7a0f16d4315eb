#pragma once
// The file that collects the rows an import rejected: beside the source (or, when that
// folder cannot be written, in the documents folder), UTF-8 with a byte-order mark,
// comma-separated, every value quoted, a header when the source has column names. An
// earlier run's file is never cut: it is kept as "<name>.bak" once this run has a bad row,
// and left alone when it has none.
#include <memory>
#include <string>

namespace pentra {

class TDataReader;
class TTxtWriter;

class TBadFileCreator {
public:
  TBadFileCreator();
  ~TBadFileCreator();

  // Follows the reader: its bad-file name, its column names and count.
  void Attach(TDataReader& reader);
  // Forgets the rows and failures of an earlier run.
  void Start();
  // Writes the reader's current row (raw values); false when no bad-row file could take it
  // (Failure says why). Never raises.
  bool WriteCurrentRow();
  // The reader's current row as the file holds it: quoted values, comma-separated.
  std::string CurrentRowText() const;
  // Closes the file; deletes it when this run created it and it received no rows.
  void Finish();

  bool HasRows() const { return hasRows_; }
  const std::string& Path() const { return path_; }
  // Why some rejected row could not be saved in a bad-row file; empty when all were.
  const std::string& Failure() const { return failure_; }

private:
  // Beside the source, else in the documents folder.
  bool OpenFile();
  // Opens the file at path; the error text, empty on success.
  std::string OpenAt(const std::string& path);

  std::string path_;
  bool hasRows_ = false;
  bool open_ = false;
  std::string failure_;
  TDataReader* reader_ = nullptr;
  std::unique_ptr<TTxtWriter> writer_;
  int columnCount_ = 0;
};

}  // namespace pentra
