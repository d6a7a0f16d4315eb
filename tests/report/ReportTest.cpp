/*
 * Checks crash reporting in two stages. The report object turns a failure message and system text
 * into named fields, chooses a short title, and on request attaches a screenshot path and the
 * debug log. The sender then posts those fields as a multipart form to a local HTTP server, or
 * saves them as files in a new folder. The debug log is global, so the log test clears it first
 * and depends on the order of its steps.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "LocalHttpServer.h"
#include "Multipart.h"
#include "TempDir.h"
#include "app/DebugHelper.h"
#include "app/Error.h"
#include "report/ExceptionReport.h"
#include "report/ReportSender.h"

namespace pentra {
namespace {

TEST(ExceptionReportTest, ShortMessageNamesTheKindOfKnownFailures) {
  struct Case {
    const char* message;
    const char* shown;
  };
  // Recognized text may stand at the start or at the end of a message but must match in letter
  // case; any other message is shown as it is.
  const Case cases[] = {
      {"Assertion failure (x.cpp, line 3)", "Assertion failure"},
      {"Access violation at address 0", "Memory Error"},
      {"UniDAC: table locked", "Database Error"},
      {"near \"selct\": syntax error [UniDAC]", "Database Error"},
      {"assertion failure", "assertion failure"},  // letter case compared exactly
      {"access violation", "access violation"},
      {"Unidac", "Unidac"},
      {"Disk full", "Disk full"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortReportMessage(c.message), c.shown) << c.message;
}

TEST(ExceptionReportTest, FixedFieldsCarryTheFullMessage) {
  // The system text, passed with CRLF breaks, reappears verbatim under a System Info heading after
  // the exception line.
  const TExceptionReport report("UniDAC: table locked", "Linux 6\r\nSystem Language: en");
  EXPECT_EQ(report.ShortMessage(), "Database Error");
  const TReportFields& fields = report.Fields();
  EXPECT_EQ(fields.Value("app_name"), "Pentravisor");
  EXPECT_EQ(fields.Value("msg"), "UniDAC: table locked");
  EXPECT_EQ(fields.Value("info"), "Exception: UniDAC: table locked\r\n\r\nSystem Info: Linux 6\r\nSystem Language: en");
  // Only the architecture suffix is checked, so the version number itself can change without
  // breaking the test.
  EXPECT_TRUE(fields.Value("app_version").ends_with(" (x86_64)"));
  EXPECT_FALSE(fields.Value("os_version").empty());
  // Screenshot and log are added only by PrepareSend, which the test below checks.
  EXPECT_FALSE(fields.Has("screenshot"));
  EXPECT_FALSE(fields.Has("log"));
  EXPECT_FALSE(fields.Has("keyword"));
}

TEST(ExceptionReportTest, AnEmptyValueRemovesTheField) {
  TReportFields fields;
  fields.Set("a", "1");
  fields.Set("b", "2");
  // Setting an existing name replaces its value in place, so a keeps its first position ahead of
  // b.
  fields.Set("a", "3");
  EXPECT_EQ(fields.Items(), (std::vector<TReportFields::TField>{{"a", "3"}, {"b", "2"}}));
  fields.Set("a", "");
  EXPECT_FALSE(fields.Has("a"));
  EXPECT_EQ(fields.Items().size(), 1u);
}

TEST(ExceptionReportTest, TheBoxesDecideScreenshotAndLogAndASentLogIsCleared) {
  testing::TempDir dir;
  const std::string shot = dir.Write("screenshot.jpg", "\xFF\xD8jpeg");
  // The debug log is process-wide, so it is cleared first and seeded with one line that the later
  // reports look for.
  TDebugHelper::Instance().Clear();
  TLog::Global().Debug("step one");

  TExceptionReport unchecked("m", "");
  // With both boxes unchecked nothing is attached, and the log is left in place for a later
  // report.
  unchecked.PrepareSend(shot, false, false);
  EXPECT_FALSE(unchecked.Fields().Has("screenshot"));
  EXPECT_FALSE(unchecked.Fields().Has("log"));
  EXPECT_NE(TDebugHelper::Instance().DebugLog().GetText().find("step one"), std::string::npos);

  TExceptionReport first("m", "");
  // With both boxes checked, the screenshot field holds the file's path, the log field gets the
  // log's text, and the global log is emptied.
  first.PrepareSend(shot, true, true);
  EXPECT_EQ(first.Fields().Value("screenshot"), shot);
  EXPECT_NE(first.Fields().Value("log").find("step one"), std::string::npos);
  EXPECT_EQ(TDebugHelper::Instance().DebugLog().GetText(), "");

  TExceptionReport second("m", "");
  // The log is now empty and this path names no file, so neither field appears even though both
  // boxes are checked.
  second.PrepareSend(dir.Path("missing.jpg"), true, true);
  EXPECT_FALSE(second.Fields().Has("log"));
  EXPECT_FALSE(second.Fields().Has("screenshot"));
}

TEST(ReportSenderTest, ScreenshotTypeFollowsTheFileName) {
  EXPECT_EQ(ScreenshotContentType("/a/screenshot.jpg"), "image/jpeg");
  EXPECT_EQ(ScreenshotContentType("shot.GIF"), "image/gif");
  EXPECT_EQ(ScreenshotContentType("shot.png"), "image/png");
  // Only jpg, gif and png are known, matched without regard to case; any other extension gives an
  // empty type.
  EXPECT_EQ(ScreenshotContentType("shot.bmp"), "");
}

TEST(ReportSenderTest, PostsTextPartsAndTheScreenshotFileAndReturnsTheAnswer) {
  testing::TempDir dir;
  // Passing the length 8 keeps the embedded zero byte, which the constructor without a length
  // would cut off, so the body check shows binary data arrives whole.
  const std::string shot = dir.Write("screenshot.jpg", std::string("\xFF\xD8\x00\x01jpeg", 8));
  TReportFields fields;
  fields.Set("msg", "Größe ungültig");
  fields.Set("screenshot", shot);
  test::LocalHttpServer server;
  // The route answers every request with a fixed HTML body, which PostReport returns unchanged.
  server.Route("/report", [](int socket) { test::LocalHttpServer::Reply(socket, "200 OK", "<p>Known</p>"); });

  EXPECT_EQ(PostReport(server.Url("/report"), fields), "<p>Known</p>");
  const std::string request = server.LastRequest();
  // The body goes straight after the headers instead of waiting for the server's go-ahead.
  EXPECT_EQ(request.find("Expect: 100-continue"), std::string::npos);
  const auto parts = test::FormParts(request);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].name, "msg");
  // Non-ASCII text travels as raw UTF-8 bytes marked 8bit, not re-encoded.
  EXPECT_EQ(parts[0].body, "Größe ungültig");
  EXPECT_NE(parts[0].headers.find("Content-Transfer-Encoding: 8bit"), std::string::npos);
  EXPECT_NE(parts[0].headers.find("charset=UTF-8"), std::string::npos);
  // The screenshot field is sent as a file part named after the file, with its type taken from the
  // extension, not as the text of its path.
  EXPECT_EQ(parts[1].name, "screenshot");
  EXPECT_NE(parts[1].headers.find("filename=\"screenshot.jpg\""), std::string::npos);
  EXPECT_NE(parts[1].headers.find("Content-Type: image/jpeg"), std::string::npos);
  EXPECT_EQ(parts[1].body, std::string("\xFF\xD8\x00\x01jpeg", 8));
}

TEST(ReportSenderTest, AFailedRequestRaisesItsMessage) {
  TReportFields fields;
  fields.Set("msg", "m");
  test::LocalHttpServer server;
  // No route serves this path, so the server's error status becomes an Error; the next call goes
  // to port 1 on the local host, where the test expects no server to answer.
  EXPECT_THROW(PostReport(server.Url("/missing"), fields), Error);  // 404
  EXPECT_THROW(PostReport("http://127.0.0.1:1/report", fields), Error);
}

TEST(ReportSenderTest, SavesEachFieldAndTheScreenshotIntoANewFolder) {
  testing::TempDir dir;
  const std::string shot = dir.Write("screenshot.jpg", "jpeg");
  TReportFields fields;
  fields.Set("msg", "Disk full");
  fields.Set("log", "line 1\r\nline 2");
  fields.Set("screenshot", shot);
  const std::string first = SaveReport(dir.Path("reports"), fields);
  // A second save of the same fields gets a different folder under the same parent, so the first
  // report is kept.
  const std::string second = SaveReport(dir.Path("reports"), fields);
  EXPECT_NE(first, second);
  EXPECT_EQ(std::filesystem::path(first).parent_path(), dir.Path("reports"));
  EXPECT_EQ(testing::ReadAll(first + "/msg.txt"), "Disk full");
  EXPECT_EQ(testing::ReadAll(first + "/log.txt"), "line 1\r\nline 2");
  // Text fields become their name plus .txt, while the screenshot is copied under its own file
  // name and no text file holds its path.
  EXPECT_EQ(testing::ReadAll(first + "/screenshot.jpg"), "jpeg");
  EXPECT_FALSE(std::filesystem::exists(first + "/screenshot.txt"));
}

}  // namespace
}  // namespace pentra
