/*
 * Drives the program's two entry points from tests: RunProgram with main-style argument arrays for
 * the version and usage paths, and RunApplication with a callback that stands in for the window's
 * run. The callback checks the program singleton and its objects while they exist, and the test
 * then confirms nothing of the application remains.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TempDir.h"
#include "program/Main.h"
#include "program/Pentravisor.h"

namespace pentra {
namespace {

using testing::TempDir;

TEST(ProgramTest, VersionAndUsage) {
  // RunProgram takes mutable char* arguments like main, so the strings are held in writable arrays
  // instead of being passed as literals.
  char program[] = "pentravisor-cli";
  char version[] = "--version";
  char* withVersion[] = {program, version};
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunProgram(2, withVersion, nullptr), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), VersionText() + "\n");
  char* alone[] = {program};
  ::testing::internal::CaptureStderr();
  // With nothing but the program name it returns 2 and prints the usage text on standard error,
  // not standard output.
  EXPECT_EQ(RunProgram(1, alone, nullptr), 2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Usage: pentravisor-cli"), std::string::npos);
}

// The program makes its long-lived objects for the SQLite destination and hands the
// window its run; afterwards nothing of it is left.
TEST(ProgramTest, WindowedRunHasTheProgramObjects) {
  TempDir folder;
  // Both XDG variables point at the temporary folder so files the run writes under them stay
  // there; they are removed at the end so later tests do not inherit them.
  setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
  setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
  bool shown = false;
  EXPECT_EQ(RunApplication({"pentravisor"},
                           [&] {
                             TPentravisor& program = TPentravisor::GetInstance();
                             EXPECT_TRUE(program.IsWindowed());
                             EXPECT_EQ(program.DestDBType(), "Sqlite");
                             TProgramObjects& objects = program.Objects();
                             EXPECT_TRUE(objects.sessionObjectFactory && objects.destDBFactory &&
                                         objects.batchFileCreator && objects.sessionManager);
                             // The pointer comparison shows the session factory's context refers
                             // to the very destination factory the objects own.
                             EXPECT_EQ(objects.sessionObjectFactory->Context().destDBFactory,
                                       objects.destDBFactory.get());
                             shown = true;
                             // The callback's 3 comes back as RunApplication's own result, which
                             // the outer check compares.
                             return 3;
                           }),
            3);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(TApp::HasInstance());
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace pentra
