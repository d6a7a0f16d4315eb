/*
 * Tests TWorker, which runs one job at a time on its own thread and hands its progress reports and
 * its end to an owner through a post function. TOwnerQueue plays the owner. It queues the posted
 * calls and runs them only when the test calls RunAll, so each test can check what happens before
 * delivery and after it. Jobs poll Stopping to end early. Stop, Cancel and destruction are each
 * checked for what reaches the owner and whether a next job may start.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "WaitUntil.h"
#include "app/Worker.h"

namespace pentra {
namespace {

using testing::WaitUntil;

// The owner's side as a window has it: posted calls wait in a queue until the owner's
// thread (the test's) runs them.
class TOwnerQueue {
public:
  // This is the post function handed to TWorker. It may be called from the job's thread, hence the
  // lock, and it only queues the call.
  TWorker::TPost Post() {
    return [this](TWorker::TCall call) {
      std::lock_guard guard(lock_);
      calls_.push_back(std::move(call));
    };
  }
  size_t Waiting() {
    std::lock_guard guard(lock_);
    return calls_.size();
  }
  void RunAll() {
    std::deque<TWorker::TCall> calls;
    {
      std::lock_guard guard(lock_);
      // Swapping under the lock and running outside it lets a posted call post again without
      // deadlocking on lock_. Calls posted meanwhile wait for the next RunAll.
      calls.swap(calls_);
    }
    for (TWorker::TCall& call : calls) call();
  }

private:
  std::mutex lock_;
  std::deque<TWorker::TCall> calls_;
};

// A job that runs until it is asked to stop, reporting each step.
int StepsUntilStopped(TWorker::TJob& job, std::atomic<int>& steps) {
  // Yielding each pass lets the test thread see steps grow and ask for the stop. The returned
  // count becomes the job's result, so the end shows it ran.
  while (!job.Stopping()) {
    ++steps;
    std::this_thread::yield();
  }
  return steps;
}

TEST(WorkerTest, ProgressAndResultRunOnTheOwnersThreadInOrder) {
  TOwnerQueue owner;
  TWorker worker(owner.Post());
  const std::thread::id ownerThread = std::this_thread::get_id();
  std::vector<std::string> seen;
  ASSERT_TRUE(worker.Start(
      [](TWorker::TJob& job) {
        job.Report([] {});
        return std::string("value");
      },
      [&](TWorkResult<std::string> result) {
        EXPECT_EQ(std::this_thread::get_id(), ownerThread);
        seen.push_back("done " + result.Value());
      }));
  EXPECT_TRUE(worker.Busy());
  EXPECT_FALSE(worker.Start([] {}, [](TWorkResult<void>) {})) << "one job at a time";
  worker.Wait();
  EXPECT_TRUE(seen.empty()) << "nothing is delivered before the owner runs its posted calls";
  // Two calls wait: the one report and the end.
  EXPECT_EQ(owner.Waiting(), 2u);
  EXPECT_TRUE(worker.Busy()) << "busy until the end is delivered";
  owner.RunAll();
  EXPECT_EQ(seen, std::vector<std::string>{"done value"});
  EXPECT_FALSE(worker.Busy());
}

TEST(WorkerTest, ProgressComesBeforeTheEnd) {
  TOwnerQueue owner;
  TWorker worker(owner.Post());
  std::vector<int> seen;
  worker.Start(
      [&seen](TWorker::TJob& job) {
        // Each report captures its own i, so the owner must see 1, 2, 3 in that order, and only
        // then the end.
        for (int i = 1; i <= 3; ++i) job.Report([&seen, i] { seen.push_back(i); });
      },
      [&seen](TWorkResult<void> result) {
        result.Value();
        seen.push_back(0);
      });
  ASSERT_TRUE(WaitUntil([&] {
    owner.RunAll();
    return !worker.Busy();
  }));
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));
}

TEST(WorkerTest, AnErrorReachesDoneAndValueRaisesIt) {
  // Built without a post function. The checks right after Wait expect Done to have run by the time
  // Wait returns.
  TWorker worker;
  std::string error;
  bool raised = false;
  worker.Start([]() -> int { throw std::runtime_error("The file \"a.xml\" cannot be read"); },
               [&](TWorkResult<int> result) {
                 error = result.ErrorText();
                 try {
                   result.Value();
                 } catch (const std::runtime_error&) {
                   raised = true;
                 }
               });
  worker.Wait();
  EXPECT_EQ(error, "The file \"a.xml\" cannot be read");
  EXPECT_TRUE(raised);
  EXPECT_FALSE(worker.Busy());
}

TEST(WorkerTest, StopEndsTheJobAndItsEndIsDelivered) {
  TWorker worker;
  std::atomic<int> steps{0};
  std::optional<int> delivered;
  worker.Start([&steps](TWorker::TJob& job) { return StepsUntilStopped(job, steps); },
               [&delivered](TWorkResult<int> result) { delivered = result.Value(); });
  ASSERT_TRUE(WaitUntil([&] { return steps > 0; }));
  // Stop only asks; the job sees Stopping, leaves its loop and returns its count, which is still
  // delivered as a value.
  worker.Stop();
  worker.Wait();
  ASSERT_TRUE(delivered);
  EXPECT_GT(*delivered, 0);
  // the next job starts without the stop request
  worker.Start([](TWorker::TJob& job) { return job.Stopping(); },
               [&delivered](TWorkResult<bool> result) { delivered = result.Value() ? 1 : 0; });
  worker.Wait();
  // Stopping returned false, so the stop request of the earlier job was cleared when this one
  // started.
  EXPECT_EQ(delivered, 0);
}

TEST(WorkerTest, DestructionStopsAndJoinsARunningJobAndDropsWhatItPosted) {
  TOwnerQueue owner;
  std::atomic<int> steps{0};
  bool delivered = false;
  bool reported = false;
  {
    TWorker worker(owner.Post());
    worker.Start(
        [&](TWorker::TJob& job) {
          job.Report([&reported] { reported = true; });
          return StepsUntilStopped(job, steps);
        },
        [&delivered](TWorkResult<int>) { delivered = true; });
    // The job must be looping before the worker leaves scope, so destruction has to stop and join
    // a running thread, not one that never began.
    ASSERT_TRUE(WaitUntil([&] { return steps > 0; }));
  }
  // This is read after the destructor returned. If the job's thread were still looping, steps
  // would move past it.
  const int stepsAtEnd = steps;
  owner.RunAll();  // the calls posted for the worker that went are dropped
  EXPECT_FALSE(reported);
  EXPECT_FALSE(delivered);
  EXPECT_EQ(steps, stepsAtEnd) << "the job's thread has ended";
}

TEST(WorkerTest, CancelDropsTheEndAndAllowsTheNextJob) {
  TOwnerQueue owner;
  TWorker worker(owner.Post());
  std::atomic<int> steps{0};
  std::vector<int> delivered;
  worker.Start([&steps](TWorker::TJob& job) { return StepsUntilStopped(job, steps); },
               [&delivered](TWorkResult<int>) { delivered.push_back(1); });
  ASSERT_TRUE(WaitUntil([&] { return steps > 0; }));
  // Cancel leaves the running job's end undelivered and frees the worker at once; Busy turns false
  // without any RunAll.
  worker.Cancel();
  EXPECT_FALSE(worker.Busy());
  ASSERT_TRUE(worker.Start([] { return 2; }, [&delivered](TWorkResult<int> result) { delivered.push_back(result.Value()); }));
  ASSERT_TRUE(WaitUntil([&] {
    owner.RunAll();
    return !worker.Busy();
  }));
  // Only the second job's value arrives; the cancelled job's end never runs.
  EXPECT_EQ(delivered, std::vector<int>{2});
}

}  // namespace
}  // namespace pentra
