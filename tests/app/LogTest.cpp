#include <gtest/gtest.h>

#include <regex>

#include "app/Log.h"

namespace pentra {
namespace {

TEST(LogTest, LoggerNamesIgnoreCase) {
  EXPECT_EQ(&TLog::GetLogger("GLOBAL"), &TLog::GetLogger("Global"));
  EXPECT_EQ(&TLog::GetLogger(""), &TLog::Global());
  EXPECT_NE(&TLog::GetLogger("cmdline"), &TLog::Global());
}

TEST(LogTest, LevelsReachOnlyAppendersAtOrBelowThem) {
  TLogger logger("levels");
  TMemoryLogAppender debugLog;
  TMemoryLogAppender errorLog;
  errorLog.SetErrorLevel();
  logger.AddAppender(&debugLog);
  logger.AddAppender(&errorLog);
  logger.Info("hello");
  EXPECT_NE(debugLog.GetText().find("\t[info]\thello"), std::string::npos);
  EXPECT_EQ(errorLog.GetText(), "");
  logger.Error("bad");
  EXPECT_NE(errorLog.GetText().find("\t[error]\tbad"), std::string::npos);
  EXPECT_TRUE(std::regex_search(debugLog.GetText(),
                                std::regex(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3}\t\[info\]\thello)")));
}

TEST(LogTest, MemoryLogTrimsAfterThousandAppends) {
  TMemoryLogAppender log(500);
  for (int i = 0; i < 1000; ++i) log.Append("0123456789");
  EXPECT_GT(log.GetText().size(), 500u);  // may exceed its maximum between checks
  log.Append("last");
  const std::string text = log.GetText();
  EXPECT_EQ(text.rfind("......", 0), 0u);
  EXPECT_EQ(text.size(), 500u);
}

}  // namespace
}  // namespace pentra
