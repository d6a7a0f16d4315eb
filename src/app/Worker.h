#pragma once
// The one way this program works in the background. A worker runs one job at a time on a
// thread of its own: the job is a function that may report progress and looks at its stop
// request between steps; what it returns, or the exception it raised, is handed to the
// owner's `done`. Progress and the end reach the owner through the post function the owner
// gives: a window posts onto its event loop, so the calls run on the window's thread; the
// core calls them at once on the worker's thread (DirectCall) and waits with Wait().
//
// The worker never detaches: a new job waits for the thread of the last one, and the
// destructor asks the running job to stop and joins it. Calls a job posted that have not
// run when the owner cancels or goes are dropped (there is nobody left to take them); every
// other end, value or error, reaches `done`.
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

namespace pentra {

// The error side of a job's end: the exception it raised, if any.
class TWorkError {
public:
  TWorkError() = default;
  explicit TWorkError(std::exception_ptr error) : error_(std::move(error)) {}

  bool Failed() const { return error_ != nullptr; }
  const std::exception_ptr& Error() const { return error_; }
  // The error's message; empty when the job did not fail.
  std::string ErrorText() const;
  // Raises the job's exception, if it raised one.
  void Rethrow() const {
    if (error_) std::rethrow_exception(error_);
  }

private:
  std::exception_ptr error_;
};

// How a job ended: its value, or the exception it raised.
template <class T>
class TWorkResult : public TWorkError {
public:
  explicit TWorkResult(T value) : value_(std::move(value)) {}
  explicit TWorkResult(std::exception_ptr error) : TWorkError(std::move(error)) {}

  // The value; raises the job's exception when it failed.
  T& Value() {
    Rethrow();
    return *value_;
  }

private:
  std::optional<T> value_;
};

template <>
class TWorkResult<void> : public TWorkError {
public:
  TWorkResult() = default;
  explicit TWorkResult(std::exception_ptr error) : TWorkError(std::move(error)) {}

  void Value() const { Rethrow(); }
};

class TWorker {
  struct TState;

public:
  using TCall = std::function<void()>;
  // Runs a call on the owner's side, in the order posted; called on the worker's thread.
  using TPost = std::function<void(TCall call)>;

  // The post of the core: the call runs at once, on the worker's thread.
  static void DirectCall(TCall call) { call(); }

  // What a running job sees of its worker.
  class TJob {
  public:
    // The owner asked the job to stop: it should end soon, with what it has or an error.
    bool Stopping() const { return Stop().load(std::memory_order_relaxed); }
    // The stop request as a flag, for code that watches one (a stream, SQLite's progress
    // handler).
    const std::atomic<bool>& Stop() const;
    // Runs progress on the owner's side, before the job's end is delivered.
    void Report(TCall progress) const;

  private:
    friend class TWorker;
    TJob(std::shared_ptr<TState> state, uint64_t job) : state_(std::move(state)), job_(job) {}
    std::shared_ptr<TState> state_;
    uint64_t job_;
  };

  explicit TWorker(TPost post = DirectCall);
  // Cancel(): asks the running job to stop and waits for it; what it posted is dropped.
  ~TWorker();
  TWorker(const TWorker&) = delete;
  TWorker& operator=(const TWorker&) = delete;

  // Runs work(job) (or work()) on the worker, then done(TWorkResult<R>) on the owner's side,
  // R being what work returns. False, and nothing runs, while the last job has not been
  // delivered. With DirectCall, done runs on the worker's thread and may not start a job.
  template <class Work, class Done>
  bool Start(Work work, Done done);

  // Asks the running job to stop; its end is still delivered.
  void Stop();
  bool Stopping() const;
  // From Start until done has been called (or the job was cancelled).
  bool Busy() const;
  // Waits for the job's thread to end. With DirectCall its end has been delivered then.
  void Wait();
  // Asks the running job to stop, waits for it and drops what it posted that has not run:
  // its done is not called.
  void Cancel();

private:
  // Runs run on a new thread; run returns the call that delivers the job's end.
  bool Launch(std::function<TCall(TJob&)> run);

  template <class Work>
  static auto Capture(Work& work, TJob& job) {
    constexpr bool kTakesJob = std::is_invocable_v<Work&, TJob&>;
    using T = typename std::conditional_t<kTakesJob, std::invoke_result<Work&, TJob&>, std::invoke_result<Work&>>::type;
    try {
      if constexpr (std::is_void_v<T>) {
        if constexpr (kTakesJob) work(job); else work();
        return TWorkResult<void>();
      } else if constexpr (kTakesJob) {
        return TWorkResult<T>(work(job));
      } else {
        return TWorkResult<T>(work());
      }
    } catch (...) {
      return TWorkResult<T>(std::current_exception());
    }
  }

  std::shared_ptr<TState> state_;
  std::thread thread_;
};

template <class Work, class Done>
bool TWorker::Start(Work work, Done done) {
  return Launch([work = std::move(work), done = std::move(done)](TJob& job) mutable -> TCall {
    auto result = std::make_shared<decltype(Capture(work, job))>(Capture(work, job));
    return [done = std::move(done), result]() mutable { done(std::move(*result)); };
  });
}

}  // namespace pentra
