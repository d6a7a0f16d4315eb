/*
 * Checks that UserErrorMessage turns the error log of a failed windowed run into the text of the
 * error window. WindowText logs one debug line and then the given errors through a temporary
 * error-level memory appender. It passes the collected text and the caption to UserErrorMessage.
 * Every case compares the result, and every result must also lack both an "In T…" place prefix and
 * the "[error]" level tag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Log.h"
#include "app/UserErrorMessage.h"

namespace pentra {
namespace {

constexpr const char* kCaption = "Convert Has Exception.";

// The error window's text for the errors logged as a failed windowed run logs them.
std::string WindowText(const std::vector<std::string>& errors) {
  TMemoryLogAppender errorLog(1024);
  // The expected texts never contain "Start Convert", so the appender is expected to keep only
  // errors and to drop the Debug line logged before them.
  errorLog.SetErrorLevel();
  TLogger& logger = TLog::GetLogger("UserErrorMessageTest");
  logger.AddAppender(&errorLog);
  logger.Debug("Start Convert");
  for (const std::string& error : errors) logger.Error(error);
  // The appender is a local whose address was handed to a shared named logger. It is removed
  // before it goes out of scope so later logging never reaches a destroyed object.
  logger.RemoveAppender(&errorLog);
  return UserErrorMessage(errorLog.GetText(), kCaption);
}

TEST(UserErrorMessageTest, FailedRunsShowTheUsersMessageWithoutThePlacesThatLoggedIt) {
  struct Case {
    const char* failure;
    std::vector<std::string> errors;
    std::string shown;
  };
  const std::string locked = "database is locked committing rows 1-1000 of \"orders.xml\"; 0 rows committed";
  const std::string missing = "Cannot open \"/data/in/missing.xml\": No such file or directory";
  const std::string badDate = "Row 3, column \"shipped\": \"1999-02-30\" is not a date of the form yyyy-mm-dd";
  // Each case gives the errors in logged order. A message repeated under two places shows once. A
  // line dumping row values is dropped. A statement echoed before a database error leaves only its
  // last line. Errors that differ keep their first order. When only a dump is left, the caption is
  // shown instead.
  const Case cases[] = {
      {"database locked",
       {"In GridDataConverter.Execute, " + locked, "In TConvertSessionExecuteController.Execute, " + locked},
       locked},
      {"row error with its values dumped",
       {"In TUniDBWriter.Write, All Date: id=>\"7\";shipped=>\"1999-02-30\"", badDate},
       badDate},
      {"row the database refused, after the statement written for it",
       {"In TUniDBWriter.Write, All Date: id=>\"\"",
        "insert into [orders] ([id],[shipped]) \r\n  values (:id,:shipped) \r\nNOT NULL constraint failed: orders.id"},
       "NOT NULL constraint failed: orders.id"},
      {"missing file, thrown through a class's own place",
       {"In ConvertSession.ConfigOne(1), TConvertItem.Prepare: " + missing},
       missing},
      {"settings that could not be read",
       {"Class: TDataConvertController.LoadSessionOptions, Cannot read \"/home/u/a.xif\": line 4, column 9"},
       "Cannot read \"/home/u/a.xif\": line 4, column 9"},
      {"two failures, each once and in order",
       {"In TConvertSessionExecutor.Execute, " + missing, badDate, "In TConvertSessionExecutor.Execute, " + missing},
       missing + "\n" + badDate},
      {"a message that names a file first is the user's own",
       {"orders.xml: line 3, column 12: mismatched end tag"},
       "orders.xml: line 3, column 12: mismatched end tag"},
      {"only a dump of values: the caption",
       {"In TUniDBWriter.Write, All Date: id=>\"7\""},
       kCaption},
  };
  for (const Case& c : cases) {
    const std::string shown = WindowText(c.errors);
    EXPECT_EQ(shown, c.shown) << c.failure;
    // This holds for every case, the caption fallback included, so no place prefix may leak into
    // the window.
    EXPECT_EQ(shown.find("In T"), std::string::npos) << c.failure;
    EXPECT_EQ(shown.find("[error]"), std::string::npos) << c.failure;
  }
}

TEST(UserErrorMessageTest, MultiLineErrorsKeepTheirLines) {
  // CR LF inside one error becomes LF. The place prefix is cut even when a second place follows it
  // on the first line: "TOneByOneExecutor.SetValue shipped" leaves only "shipped".
  EXPECT_EQ(WindowText({"In GridDataConverter.Execute, Write Data Error, at: row 2\r\nCol: 0  Value: x"}),
            "Write Data Error, at: row 2\nCol: 0  Value: x");
  EXPECT_EQ(WindowText({"In GridDataConverter.Execute, TOneByOneExecutor.SetValue shipped\r\nnot a date"}),
            "shipped\nnot a date");
}

}  // namespace
}  // namespace pentra
