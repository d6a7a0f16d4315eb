#include "rows/PartRowDataReader.h"

#include <algorithm>

namespace pentra {

bool TPartRowDataReader::HasNext() { return Inner().HasNext() && GetRecNo() <= GetRecordCount(); }

int TPartRowDataReader::GetRecordCount() {
  return std::max(0, std::min(Inner().GetRecordCount() + 1 - firstRow_, rowLimit_));
}

}  // namespace pentra
