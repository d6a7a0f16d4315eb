#pragma once
// Waits for what another thread does: polls a condition every millisecond until it holds or
// the deadline passes. The condition may also do the waiter's own part of the work (run the
// calls posted to it) on each turn. False on timeout, so a test fails with its own message:
//   ASSERT_TRUE(WaitUntil([&] { return done; })) << "the run never ended";
#include <chrono>
#include <thread>

namespace pentra::testing {

// Long enough for a slow machine under a sanitizer; a passing test never waits it out.
inline constexpr std::chrono::milliseconds kWaitDeadline{20000};

template <class Condition>
[[nodiscard]] bool WaitUntil(Condition&& condition, std::chrono::milliseconds deadline = kWaitDeadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace pentra::testing
