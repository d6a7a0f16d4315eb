#include <gtest/gtest.h>

#include "app/Error.h"
#include "app/CronProcess.h"

namespace pentra {
namespace {

TEST(CronProcessTest, LargeInputAndOutputFlowWithoutDeadlock) {
  // Far more than a pipe holds, in both directions at once.
  std::string input;
  for (int i = 0; input.size() < 1'000'000; ++i) input += "line " + std::to_string(i) + "\n";
  const TProcessResult result = RunProcess({"cat"}, input);
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Output, input);
}

TEST(CronProcessTest, ExitCodeErrorOutputAndSignalsAreReported) {
  const TProcessResult failed = RunProcess({"/bin/sh", "-c", "echo out; echo oops >&2; exit 3"});
  EXPECT_EQ(failed.ExitCode, 3);
  EXPECT_EQ(failed.Output, "out\n");
  EXPECT_EQ(failed.ErrorOutput, "oops\n");
  EXPECT_EQ(RunProcess({"/bin/sh", "-c", "kill -TERM $$"}).ExitCode, 128 + 15);
  // A program that does not read its input does not stop the caller.
  EXPECT_EQ(RunProcess({"/bin/sh", "-c", "exit 0"}, std::string(1'000'000, 'x')).ExitCode, 0);
}

TEST(CronProcessTest, AProgramThatIsNotThereRaises) {
  EXPECT_THROW(RunProcess({"pentravisor-no-such-program"}), Error);
}

}  // namespace
}  // namespace pentra
