#include "sqlrun/StopScope.h"

#include <sqlite3.h>

namespace pentra {

namespace {

constexpr int kStepsBetweenChecks = 500;

thread_local const std::atomic<bool>* tlsStop = nullptr;

int StopRequested(void*) { return tlsStop && tlsStop->load(std::memory_order_relaxed) ? 1 : 0; }

}  // namespace

TStopScope::TStopScope(sqlite3* db, const std::atomic<bool>& stop) : previous_(tlsStop) {
  tlsStop = &stop;
  // The same callback for every thread: setting it again changes nothing for the others.
  if (db) sqlite3_progress_handler(db, kStepsBetweenChecks, &StopRequested, nullptr);
}

TStopScope::~TStopScope() { tlsStop = previous_; }

}  // namespace pentra
