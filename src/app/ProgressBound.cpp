/*
 * Holds a process-wide atomic row bound, 1000 until set, that any thread may read or set.
 */
#include "app/ProgressBound.h"

#include <atomic>

namespace pentra {

namespace {
std::atomic<int> maxInterval{1000};
}

int MaxProgressUpdateInterval() { return maxInterval.load(); }
void SetMaxProgressUpdateInterval(int rows) { maxInterval.store(rows); }

}  // namespace pentra
