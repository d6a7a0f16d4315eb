#pragma once
// Raised by a writer whose destination itself failed: a database that is full, locked,
// read-only or broken, a file that cannot be written. No later row could be written either,
// so the row loop does not count it against a row: the run ends with this message.
#include <string>

#include "app/Error.h"

namespace pentra {

class TDestinationError : public Error {
public:
  // lostRows: rows the writer had accepted that the destination does not hold after all
  // (an open transaction rolled back, a file cut back to its last complete row).
  TDestinationError(const std::string& message, int lostRows) : Error(message), lostRows_(lostRows) {}

  int LostRows() const { return lostRows_; }

private:
  int lostRows_;
};

}  // namespace pentra
