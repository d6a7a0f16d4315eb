#pragma once
// The database writer of SQLite destinations: row by row, one prepared statement,
// a commit after every 1000 rows.
#include "engine/UniDBWriter.h"

namespace pentra {

class TSqliteWriter : public TUniDBWriter {
protected:
  std::string ChooseExecutorKind() const override { return "one_by_one"; }
};

}  // namespace pentra
