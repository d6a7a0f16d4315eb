#include "app/Worker.h"

#include <stdexcept>

namespace pentra {

// Shared by the worker and its jobs' threads: a thread may still post after its worker went.
struct TWorker::TState {
  TPost post;
  std::atomic<bool> stop{false};
  std::atomic<bool> busy{false};
  std::atomic<uint64_t> job{0};  // the job whose calls are delivered; others' are dropped
};

namespace {

// Posts call to the owner's side, where it runs only while job is still the one delivered.
template <class State>
void PostFor(const std::shared_ptr<State>& state, uint64_t job, std::function<void()> call) {
  state->post([state, job, call = std::move(call)] {
    if (state->job.load() == job) call();
  });
}

}  // namespace

std::string TWorkError::ErrorText() const {
  if (!error_) return {};
  try {
    std::rethrow_exception(error_);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "The work ended with an error of unknown kind.";
  }
}

const std::atomic<bool>& TWorker::TJob::Stop() const { return state_->stop; }

void TWorker::TJob::Report(TCall progress) const { PostFor(state_, job_, std::move(progress)); }

TWorker::TWorker(TPost post) : state_(std::make_shared<TState>()) { state_->post = std::move(post); }

TWorker::~TWorker() { Cancel(); }

bool TWorker::Launch(std::function<TCall(TJob&)> run) {
  if (Busy()) return false;
  if (thread_.get_id() == std::this_thread::get_id())
    throw std::logic_error("A job delivered on the worker's own thread cannot start the next job there");
  Wait();
  state_->stop = false;
  state_->busy = true;
  const uint64_t number = ++state_->job;
  thread_ = std::thread([state = state_, number, run = std::move(run)]() mutable {
    TJob job(state, number);
    TCall deliver = run(job);
    PostFor(state, number, [&busy = state->busy, deliver = std::move(deliver)] {
      busy = false;
      deliver();
    });
  });
  return true;
}

void TWorker::Stop() { state_->stop = true; }

bool TWorker::Stopping() const { return state_->stop; }

bool TWorker::Busy() const { return state_->busy; }

void TWorker::Wait() {
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void TWorker::Cancel() {
  ++state_->job;  // first: what the job posted and has not run yet is dropped
  state_->stop = true;
  Wait();
  state_->busy = false;
}

}  // namespace pentra
