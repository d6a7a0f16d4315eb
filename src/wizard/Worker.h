#pragma once
// One piece of work at a time on a thread of its own, for the pages of the wizard: the work
// runs on the worker and its end is announced on the window's thread, so the window keeps
// repainting meanwhile.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace pentra {

class TWorker {
public:
  // Runs a call on the window's thread, later; called from the worker.
  using TPost = std::function<void(std::function<void()> call)>;

  explicit TWorker(TPost post);
  // Waits for the work still running; its end is no longer announced.
  ~TWorker();
  TWorker(const TWorker&) = delete;
  TWorker& operator=(const TWorker&) = delete;

  // Runs work on the worker, then done on the window's thread. False (and nothing runs)
  // while earlier work is not done.
  bool Run(std::function<void()> work, std::function<void()> done);
  // From Run until done has been called.
  bool Busy() const { return busy_; }

private:
  TPost post_;
  std::atomic<bool> busy_{false};
  std::shared_ptr<TWorker*> alive_;
  std::thread thread_;
};

}  // namespace pentra
