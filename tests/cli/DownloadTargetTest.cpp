// A URL session downloads into its source file, replacing it: never a file the run keeps or
// writes, by whatever name the session gives it, and never before the download is whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CliFixture.h"
#include "LocalHttpServer.h"

namespace pentra::testing {
namespace {

// Fixture whose local HTTP server answers two paths, so a download into any target either replaces
// it with a known feed or fails with a known status.
class DownloadTargetTest : public CliFixture {
protected:
  DownloadTargetTest() {
    // A 200 reply carrying orders 4 and 5: any case that downloaded would leave those bytes in its
    // target, which the byte comparisons below would catch.
    server.Route("/feed.xml", [](int socket) { test::LocalHttpServer::Reply(socket, "200 OK", Orders({4, 5})); });
    server.Route("/missing.xml", [](int socket) { test::LocalHttpServer::Reply(socket, "404 Not Found", ""); });
  }

  // Builds the CRLF-ended keys that make the session's source a URL on the local server; the
  // default path is the route that succeeds.
  std::string UrlKeys(const std::string& path = "/feed.xml") const {
    return "SourceStoreType=Url\r\nSourceUrl=" + server.Url(path) + "\r\n";
  }

  test::LocalHttpServer server;
};

TEST_F(DownloadTargetTest, FilesTheRunKeepsAreRefusedBeforeDownloading) {
  std::filesystem::create_directories(Path("sub"));
  const std::string database = CreateOrdersDatabase("orders.db");
  Sql("orders.db", "insert into orders values (1, 'C1', 1.5)");
  const std::string databaseBytes = Read("orders.db");
  const std::string session = Path("url.xif");
  const std::string log = Write("session.log", "an earlier run's log\n");
  const std::string script = Write("out.sql", "an earlier run's script\n");
  // A symlink to the database, so the refusal must follow the file the link reaches rather than
  // compare names.
  std::filesystem::create_symlink(database, Path("link.db"));
  const struct {
    std::string what;
    std::string target;       // the session's SourceFile
    std::string extraKeys;    // besides the URL
    std::string message;
  } cases[] = {
      {"the database", database, "", "Download File can not set to Database File."},
      {"the database by a link", Path("link.db"), "", "Download File can not set to Database File."},
      {"the database by another name", Path("sub/../orders.db"), "", "Download File can not set to Database File."},
      {"the session file", session, "", "Download File can not set to Session File."},
      {"the session's log file", log, "LogFile=" + log + "\r\n", "Download File can not set to Log File."},
      {"the SQL-script output", script, "SaveToSql=1\r\nSaveToSqlFile=" + script + "\r\n",
       "Download File can not set to SQL File."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removed before each case so the message check reads only that case's run log.
    std::filesystem::remove(Path("run.log"));
    WriteSession("url.xif", c.target, TargetDB(database), UrlKeys() + c.extraKeys);
    // Read after writing the session, so the comparison below shows the run left its own session
    // file untouched.
    const std::string sessionText = Read("url.xif");

    const CliResult run = Run({"session=" + session, "logfile=" + Path("run.log")});

    EXPECT_NE(run.exitCode, 0);
    // Each file the run keeps is compared with its bytes from before the run; a download that
    // started would have replaced one of them.
    EXPECT_EQ(Read("orders.db"), databaseBytes);
    EXPECT_EQ(Read("url.xif"), sessionText);
    EXPECT_EQ(Read("session.log"), "an earlier run's log\n");
    EXPECT_EQ(Read("out.sql"), "an earlier run's script\n");
    EXPECT_NE(Read("run.log").find(c.message), std::string::npos) << Read("run.log");
  }
}

// The database named on the command line counts as much as the session's.
TEST_F(DownloadTargetTest, CommandLineDatabaseIsRefusedToo) {
  const std::string database = CreateOrdersDatabase("given.db");
  const std::string bytes = Read("given.db");
  // The session names no target database, so only the command-line argument below ties this file
  // to the run.
  const std::string session = WriteSession("url.xif", database, "", UrlKeys());

  const CliResult run = Run({"session=" + session, "sqlite_database=" + database, "logfile=" + Path("run.log")});

  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(Read("given.db"), bytes);
  EXPECT_NE(Read("run.log").find("Download File can not set to Database File."), std::string::npos) << Read("run.log");
}

TEST_F(DownloadTargetTest, FailedDownloadKeepsThePreviousCopy) {
  const std::string database = CreateOrdersDatabase("orders.db");
  const std::string local = Write("feed.xml", Orders({1}));
  // The local file already holds order 1 and the URL answers 404, so nothing whole ever arrives.
  const std::string session = WriteSession("url.xif", local, TargetDB(database), UrlKeys("/missing.xml"));

  const CliResult run = Run({"session=" + session, "logfile=" + Path("run.log")});

  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(Read("feed.xml"), Orders({1}));
  EXPECT_NE(Read("run.log").find("404 Not Found"), std::string::npos) << Read("run.log");
  std::vector<std::string> names;
  // Listing the test folder shows that the failed download left no partial file behind under any
  // other name.
  for (const auto& entry : std::filesystem::directory_iterator(Path())) names.push_back(entry.path().filename().string());
  EXPECT_THAT(names, ::testing::UnorderedElementsAre("home", "orders.db", "feed.xml", "url.xif", "run.log"));
}

}  // namespace
}  // namespace pentra::testing
