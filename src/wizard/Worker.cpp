/*
 * Runs one job at a time on its own thread and posts done back through post_. Posted completions
 * hold a weak copy of alive_, which the destructor resets after joining. A completion arriving
 * later finds it expired and skips done.
 */
#include "wizard/Worker.h"

namespace pentra {

TWorker::TWorker(TPost post) : post_(std::move(post)), alive_(std::make_shared<TWorker*>(this)) {}

TWorker::~TWorker() {
  if (thread_.joinable()) thread_.join();
  alive_.reset();
}

bool TWorker::Run(std::function<void()> work, std::function<void()> done) {
  if (busy_) return false;
  if (thread_.joinable()) thread_.join();
  busy_ = true;
  std::weak_ptr<TWorker*> alive = alive_;
  thread_ = std::thread([this, alive, work = std::move(work), done = std::move(done)]() mutable {
    work();
    post_([alive, done = std::move(done)] {
      const auto self = alive.lock();
      if (!self) return;
      (*self)->busy_ = false;
      done();
    });
  });
  return true;
}

}  // namespace pentra
