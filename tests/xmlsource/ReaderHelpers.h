#pragma once
// Opening an XML reader over a file or a text, and reading its rows as the row loop does.
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "xmlsource/XmlReader.h"

namespace pentra::test {

using testing::TempDir;
using Rows = std::vector<std::vector<std::string>>;

struct ReaderSetup {
  std::string recordPath;
  int sublevel = 1;
  std::string recordOnPath;
};

inline std::unique_ptr<TXmlReader> OpenReader(const std::string& path, const ReaderSetup& setup) {
  auto reader = std::make_unique<TXmlReader>();
  reader->SetRecordPath(setup.recordPath);
  reader->SetSublevel(setup.sublevel);
  reader->SetRecordOnPath(setup.recordOnPath);
  reader->SetFileName(path);
  reader->Open();
  return reader;
}

inline std::vector<std::string> ColumnNames(TXmlReader& reader) {
  std::vector<std::string> names;
  for (int i = 0; i < reader.GetFieldCount(); ++i) names.push_back(reader.GetFieldName(i));
  return names;
}

// GotoIndex(1), then every row up to the announced count, as the row loop reads them.
inline Rows ReadRows(TXmlReader& reader) {
  Rows rows;
  if (reader.GetRecordCount() > 0) reader.GotoIndex(1);
  while (reader.HasNext() && reader.GetRecNo() <= reader.GetRecordCount()) {
    std::vector<std::string> row;
    for (int i = 0; i < reader.GetFieldCount(); ++i) row.push_back(reader.GetValue(i));
    rows.push_back(row);
    reader.Next();
  }
  return rows;
}

// Writes text to a file of the folder and opens a reader over it.
inline std::unique_ptr<TXmlReader> OpenText(const TempDir& dir, const std::string& xml,
                                            const ReaderSetup& setup,
                                            const std::string& name = "source.xml") {
  return OpenReader(dir.Write(name, xml), setup);
}

}  // namespace pentra::test
