/*
 * Tests the update check from version comparison to the user-facing result. IsUpdateAvailable and
 * ShortVersion compare and shorten version strings, VersionCheckAddress builds the request
 * address, and RequestLatestVersion fetches the answer over HTTP from a LocalHttpServer.
 * AutoCheckDue decides from the stored CheckUpdateDate whether an automatic check may run.
 * TUpdateCheck joins these with a TIniRegistryStore: NotifyUpdate runs only when enabled and due
 * and reports only an available update, while CheckUpdate always asks and reports. Requests run in
 * the background, so tests call Wait, or let the destructor wait, before reading results.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "LocalHttpServer.h"
#include "TempDir.h"
#include "app/RegistryStore.h"
#include "settings/UpdateCheck.h"
#include "settings/UpdateCheckRequest.h"
#include "settings/UpdateCheckVersion.h"

namespace pentra {
namespace {

using namespace std::chrono;
using test::LocalHttpServer;

// Versions compare number by number rather than as text (2.10 beats 2.9), and missing trailing
// parts count as zero (2.5.0 equals 2.5). Surrounding whitespace is trimmed; a suffix, markup, a
// sign, an empty part or empty text is never an update.
TEST(UpdateCheckVersionTest, OnlyANewerVersionNumberIsAnUpdate) {
  const std::vector<std::tuple<std::string, std::string, bool>> cases = {
      {"2.6", "2.5", true},    {"3", "2.5", true},      {"2.10", "2.9", true},   {" 2.6\r\n", "2.5", true},
      {"2.5.1", "2.5", true},  {"2.5", "2.5", false},   {"2.5.0", "2.5", false}, {"2.4", "2.5", false},
      {"0", "2.5", false},     {"0.0", "0.0", false},   {"", "2.5", false},      {"abc", "2.5", false},
      {"2.6beta", "2.5", false}, {"<html>", "2.5", false}, {"-3", "2.5", false},  {"2..6", "2.5", false},
  };
  for (const auto& [latest, current, available] : cases)
    EXPECT_EQ(IsUpdateAvailable(latest, current), available) << latest << " vs " << current;
}

// Keeps at most the first two dot-separated numbers; a single number stays as it is.
TEST(UpdateCheckVersionTest, ShortVersionIsTheFirstTwoNumbers) {
  EXPECT_EQ(ShortVersion("2.5.1.0"), "2.5");
  EXPECT_EQ(ShortVersion("1.0.0"), "1.0");
  EXPECT_EQ(ShortVersion("3"), "3");
}

// An address that already has a query gets & instead of ?, and the version is percent-encoded, a
// space as %20 and & as %26.
TEST(UpdateCheckRequestTest, AddressCarriesProductAndVersion) {
  EXPECT_EQ(VersionCheckAddress("https://example.org/versioncheck.php", "1.0.0"),
            "https://example.org/versioncheck.php?product=Pentravisor&version=1.0.0");
  EXPECT_EQ(VersionCheckAddress("https://example.org/check?x=1", "1.0 beta&c"),
            "https://example.org/check?x=1&product=Pentravisor&version=1.0%20beta%26c");
}

// Only a 200 answer counts, its body trimmed of the line end, and a 302 is followed to its target.
// A 404, a body of 100000 characters, an unrouted path, an empty address or a non-HTTP scheme all
// give nullopt.
TEST(UpdateCheckRequestTest, TheBodyOfAStatus200AnswerIsTheLatestVersion) {
  LocalHttpServer server;
  const std::string query = "?product=Pentravisor&version=1.0.0";
  server.Route("/ok/versioncheck.php" + query,
               [](int s) { LocalHttpServer::Reply(s, "200 OK", "2.6\r\n"); });
  server.Route("/gone/versioncheck.php" + query,
               [](int s) { LocalHttpServer::Reply(s, "404 Not Found", "2.6"); });
  server.Route("/moved/versioncheck.php" + query, [&](int s) {
    LocalHttpServer::Reply(s, "302 Found", "", "Location: " + server.Url("/ok/versioncheck.php" + query) + "\r\n");
  });
  server.Route("/huge/versioncheck.php" + query,
               [](int s) { LocalHttpServer::Reply(s, "200 OK", std::string(100000, '9')); });

  EXPECT_EQ(RequestLatestVersion(server.Url("/ok/versioncheck.php"), "1.0.0"), "2.6");
  EXPECT_EQ(RequestLatestVersion(server.Url("/moved/versioncheck.php"), "1.0.0"), "2.6");
  EXPECT_EQ(RequestLatestVersion(server.Url("/gone/versioncheck.php"), "1.0.0"), std::nullopt);
  EXPECT_EQ(RequestLatestVersion(server.Url("/huge/versioncheck.php"), "1.0.0"), std::nullopt);
  EXPECT_EQ(RequestLatestVersion(server.Url("/unknown"), "1.0.0"), std::nullopt);
  EXPECT_EQ(RequestLatestVersion("", "1.0.0"), std::nullopt);
  EXPECT_EQ(RequestLatestVersion("file:///etc/passwd", "1.0.0"), std::nullopt);
}

// The server is destroyed in the inner scope, so the address points to nothing listening; the
// request must come back empty rather than throw.
TEST(UpdateCheckRequestTest, AServerThatIsNotThereMeansNoAnswer) {
  std::string address;
  {
    LocalHttpServer server;
    address = server.Url("/versioncheck.php");
  }
  EXPECT_EQ(RequestLatestVersion(address, "1.0.0"), std::nullopt);
}

// Builds a fixed "now" from calendar fields so the day arithmetic is checked without the clock.
sys_seconds At(int year, unsigned month, unsigned day, int hour = 0, int minute = 0) {
  return sys_days(std::chrono::year(year) / month / day) + hours(hour) + minutes(minute);
}

// Due once now is more than a day past the stored day's midnight, or the stored day lies more than
// a day ahead (one day ahead is not due, three is). Text that does not parse is due, while an
// empty or missing value is not.
TEST(AutoCheckDueTest, DueOnceTheStoredDayIsMoreThanADayAway) {
  const sys_seconds now = At(2026, 3, 12, 10);
  const std::vector<std::pair<std::optional<std::string>, bool>> cases = {
      {"20260312", false}, {"20260311", true},  {"20260309", true}, {"20260313", false},
      {"20260315", true},  {"garbage", true},   {"20261340", true}, {"", false},
      {std::nullopt, false},
  };
  for (const auto& [stored, due] : cases) EXPECT_EQ(AutoCheckDue(stored, now), due) << stored.value_or("missing");
  // Exactly one day after the stored midnight is not yet more than one day.
  EXPECT_FALSE(AutoCheckDue("20260311", At(2026, 3, 12, 0)));
  EXPECT_TRUE(AutoCheckDue("20260311", At(2026, 3, 12, 0, 1)));
}

// Each test gets a fresh registry file and server. The route counts requests and replies with
// answer_, which a test may change before its check runs; the counter is atomic because the server
// answers on its own thread.
class UpdateCheckTest : public ::testing::Test {
protected:
  UpdateCheckTest() {
    server_.Route("/versioncheck.php?product=Pentravisor&version=2.5.0.7", [this](int s) {
      ++requests_;
      LocalHttpServer::Reply(s, "200 OK", answer_);
    });
  }

  // The version passed here must match the query in the route, or the request would reach no
  // handler.
  std::unique_ptr<TUpdateCheck> Check(std::string endpoint) {
    return std::make_unique<TUpdateCheck>(store_, std::move(endpoint), "2.5.0.7");
  }
  std::unique_ptr<TUpdateCheck> Check() { return Check(server_.Url("/versioncheck.php")); }
  std::string Value(std::string_view name) { return store_.ReadString(TAppSettings::kKey, name, "<none>"); }
  void SetValue(std::string_view name, std::string_view value) { store_.WriteString(TAppSettings::kKey, name, value); }

  // Runs the automatic check and returns what reached the handler.
  std::vector<TUpdateInfo> Notify(sys_seconds now, bool* started = nullptr) {
    std::vector<TUpdateInfo> shown;
    std::mutex lock;
    const auto check = Check();
    // The handler may be called from the check's background thread, hence the mutex. Wait runs
    // before the vector is returned, so every callback has finished while shown and lock still
    // exist.
    const bool ran = check->NotifyUpdate([&](const TUpdateInfo& info) {
      std::lock_guard guard(lock);
      shown.push_back(info);
    }, now);
    check->Wait();
    if (started) *started = ran;
    return shown;
  }

  testing::TempDir dir_;
  TIniRegistryStore store_{dir_.Path("registry.ini")};
  LocalHttpServer server_;
  std::string answer_ = "2.6";
  std::atomic<int> requests_{0};
};

// With nothing stored the first check runs. It writes NotNotifyUpdate as False and today's date as
// eight digits.
TEST_F(UpdateCheckTest, FirstStartChecksAndShowsAnUpdate) {
  bool started = false;
  const auto shown = Notify(At(2026, 3, 12, 9), &started);
  EXPECT_TRUE(started);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].Available);
  EXPECT_EQ(shown[0].Headline(), "Updates are available for Pentravisor, version 2.6");
  EXPECT_EQ(shown[0].LinkIntro(), "Please download and install latest version from ");
  EXPECT_EQ(shown[0].Page("https://home", "https://news"), "https://home");
  EXPECT_EQ(Value("NotNotifyUpdate"), "False");
  EXPECT_EQ(Value("CheckUpdateDate"), "20260312");
}

// -1 turns automatic checks off: nothing starts, no request is sent and the stored date is left
// alone.
TEST_F(UpdateCheckTest, TurnedOffMeansNothingHappens) {
  SetValue("NotNotifyUpdate", "-1");
  SetValue("CheckUpdateDate", "20200101");
  bool started = true;
  EXPECT_TRUE(Notify(At(2026, 3, 12, 9), &started).empty());
  EXPECT_FALSE(started);
  EXPECT_EQ(requests_, 0);
  EXPECT_EQ(Value("CheckUpdateDate"), "20200101");
}

// Only a stored date equal to today, or one day ahead, skips the check; every run that goes ahead
// stores today.
TEST_F(UpdateCheckTest, AtMostOneCheckPerDay) {
  SetValue("NotNotifyUpdate", "0");
  const std::vector<std::tuple<std::string, bool>> cases = {
      {"20260312", false}, {"20260311", true}, {"20260309", true}, {"20260315", true}};
  for (const auto& [stored, runs] : cases) {
    SetValue("CheckUpdateDate", stored);
    // The counter is shared across the loop, so each case compares against its own starting value.
    const int before = requests_;
    bool started = false;
    Notify(At(2026, 3, 12, 9), &started);
    EXPECT_EQ(started, runs) << stored;
    EXPECT_EQ(requests_ - before, runs ? 1 : 0) << stored;
    EXPECT_EQ(Value("CheckUpdateDate"), runs ? "20260312" : stored);
  }
}

// A missing date is not due, but today is written so that a later start can be due.
TEST_F(UpdateCheckTest, AMissingDateIsWrittenAsTodayWithoutACheck) {
  SetValue("NotNotifyUpdate", "False");
  bool started = true;
  EXPECT_TRUE(Notify(At(2026, 3, 12, 9), &started).empty());
  EXPECT_FALSE(started);
  EXPECT_EQ(requests_, 0);
  EXPECT_EQ(Value("CheckUpdateDate"), "20260312");
}

// The automatic check still makes its request, but an answer that is not newer calls no handler.
TEST_F(UpdateCheckTest, NoUpdateShowsNothingAutomatically) {
  answer_ = "2.5";
  EXPECT_TRUE(Notify(At(2026, 3, 12, 9)).empty());
  EXPECT_EQ(requests_, 1);
}

TEST_F(UpdateCheckTest, CheckUpdateAlwaysAsksAndAlwaysAnswers) {
  SetValue("NotNotifyUpdate", "-1");
  SetValue("CheckUpdateDate", "20260312");
  answer_ = "not a version";
  std::vector<TUpdateInfo> shown;
  {
    const auto check = Check();
    check->CheckUpdate([&](const TUpdateInfo& info) { shown.push_back(info); }, At(2026, 3, 13, 8));
  }  // the destructor waits for the request
  EXPECT_EQ(requests_, 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FALSE(shown[0].Available);
  EXPECT_EQ(shown[0].Headline(), "This is the latest version (2.5) of Pentravisor");
  EXPECT_EQ(shown[0].LinkIntro(), "You can see update news on this page: ");
  EXPECT_EQ(shown[0].Page("https://home", "https://news"), "https://news");
  EXPECT_EQ(Value("CheckUpdateDate"), "20260313");
}

// A second call while the first is pending sends its own request. Each handler adds 1 for an
// available update and 100 otherwise, so a total of 2 means both were answered with an update.
TEST_F(UpdateCheckTest, ASecondCheckWhileTheFirstRunsIsAnsweredToo) {
  std::atomic<int> answers{0};
  const auto check = Check();
  check->CheckUpdate([&](const TUpdateInfo& info) { answers += info.Available ? 1 : 100; }, At(2026, 3, 13, 8));
  check->CheckUpdate([&](const TUpdateInfo& info) { answers += info.Available ? 1 : 100; }, At(2026, 3, 13, 8));
  check->Wait();
  EXPECT_EQ(answers, 2);
  EXPECT_EQ(requests_, 2);
}

// Without a version-check address nothing is asked, and the window says so instead of
// calling the program the latest.
TEST_F(UpdateCheckTest, AnEmptyEndpointAsksNothingAndSaysNoneIsConfigured) {
  std::vector<TUpdateInfo> shown;
  const auto check = Check("");
  check->CheckUpdate([&](const TUpdateInfo& info) { shown.push_back(info); }, At(2026, 3, 13, 8));
  check->Wait();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FALSE(shown[0].Available);
  // Asked tells "no address to ask" apart from an answer that held no update.
  EXPECT_FALSE(shown[0].Asked);
  EXPECT_EQ(shown[0].LatestVersion, "");
  EXPECT_EQ(shown[0].Headline(), "No version-check address is configured ([Service] VersionCheckUrl in config.ini), "
                                 "so no update was looked for");
  EXPECT_EQ(requests_, 0);
}

}  // namespace
}  // namespace pentra
