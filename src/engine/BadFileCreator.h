#pragma once
// The file that collects the rows an import rejected: beside the source (or, when that
// folder cannot be written, in the documents folder), UTF-8 with a byte-order mark,
// comma-separated, every value quoted, a header when the source has column names.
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
  // Forgets the rows of an earlier run.
  void Start() { hasRows_ = false; }
  // Writes the reader's current row (raw values). Problems are logged, never raised.
  void WriteCurrentRow();
  // Closes the file; deletes it when it received no rows.
  void Finish();

  bool HasRows() const { return hasRows_; }
  const std::string& Path() const { return path_; }

private:
  bool OpenFile();

  std::string path_;
  bool hasRows_ = false;
  bool open_ = false;
  TDataReader* reader_ = nullptr;
  std::unique_ptr<TTxtWriter> writer_;
  int columnCount_ = 0;
};

}  // namespace pentra
