#include "rows/PartRowDataReader.h"

#include <algorithm>

namespace pentra {

bool TPartRowDataReader::HasNext() {
  // An empty window holds no row, wherever its inner reader stands.
  const int count = GetRecordCount();
  return count > 0 && GetRecNo() <= count && Inner().HasNext();
}

int TPartRowDataReader::GetRecordCount() {
  return std::max(0, std::min(Inner().GetRecordCount() + 1 - firstRow_, rowLimit_));
}

}  // namespace pentra
