#pragma once
// Writes row by row with one prepared statement, committing after every commit interval
// of rows written successfully.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/FieldType.h"
#include "db/SqliteStatement.h"
#include "engine/DBWriteExecutor.h"

namespace pentra {

class TDBHelper;

class TOneByOneExecutor : public TDBWriteExecutor {
public:
  TOneByOneExecutor();
  ~TOneByOneExecutor() override;

  void SetQuery(TSqliteConnection* connection) override;
  void BeginWrite() override;
  void EndWrite() override;
  void PostRecord(int rowIndex) override;
  void SetValue(int rowIndex, int column, std::string_view text) override;

private:
  void Bind(int column, std::string_view text);
  void BindNumber(int column, std::string_view text, bool integer);
  void BindDate(int column, std::string_view text);
  // Copies the text into the column's own buffer, which outlives the next step.
  void BindKeptText(int column, std::string_view text);

  std::string dateDump_;  // the date values of the current row, for error messages
  std::unique_ptr<TDBHelper> dialect_;
  TSqliteStatement statement_;
  std::string sql_;
  std::vector<int> params_;  // parameter index per column
  std::vector<TFieldType> fieldTypes_;
  std::vector<std::string> buffers_;
};

}  // namespace pentra
