#pragma once
// Stopping the statement that runs on this thread. While a scope is alive, SQLite asks a
// progress callback on the connection every few hundred steps whether the scope's flag is
// set; when it is, the running statement ends with SQLite's "interrupted" error. Only the
// statement of the thread that holds the scope stops: other windows' statements on the same
// connection, and any result they are half way through reading, go on undisturbed (a plain
// sqlite3_interrupt would keep failing every statement on the connection until each of
// those results had been read to its end).
#include <atomic>

struct sqlite3;

namespace pentra {

class TStopScope {
public:
  TStopScope(sqlite3* db, const std::atomic<bool>& stop);
  ~TStopScope();
  TStopScope(const TStopScope&) = delete;
  TStopScope& operator=(const TStopScope&) = delete;

private:
  const std::atomic<bool>* previous_;
};

}  // namespace pentra
