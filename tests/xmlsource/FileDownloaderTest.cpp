/*
 * Drives TFileDownloader against a local HTTP server whose routes serve a body with a length, a
 * chunked body, redirects to a page and to a file address, and a slow 4 MiB body. A
 * RecordingMonitor bound to the downloader stores each progress call, so the tests can check the
 * total, the positions and the single status message of each download. After a failure or a stop,
 * the tests check that the target keeps its old content and that the folder holds nothing the
 * download left behind.
 */
#include "xmlsource/FileDownloader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "LocalHttpServer.h"
#include "TempDir.h"
#include "app/Error.h"

namespace pentra {
namespace {

using test::LocalHttpServer;

// Records every progress call in order. onPosition runs after each position is stored, which lets
// a test act mid-transfer, for example by calling Stop.
class RecordingMonitor : public TProgressMonitor {
public:
  void Reset() override { ++resets; }
  void SetTotal(int64_t total) override { maximums.push_back(total); }
  void Progress(int64_t position) override {
    positions.push_back(position);
    if (onPosition) onPosition(position);
  }
  void Finish(int64_t) override { ++finishes; }
  void ShowStatus(std::string_view message) override { messages.emplace_back(message); }
  void ShowText(std::string_view) override {}

  int resets = 0;
  int finishes = 0;
  std::vector<int64_t> maximums;
  std::vector<int64_t> positions;
  std::vector<std::string> messages;
  std::function<void(int64_t)> onPosition;
};

// Repeats item lines until the text reaches size, then cuts it to exactly size bytes, so the last
// item may be broken.
std::string Body(size_t size) {
  std::string body;
  for (size_t i = 0; body.size() < size; ++i) body += "<item n=\"" + std::to_string(i) + "\"/>\n";
  body.resize(size);
  return body;
}

// Sends the body in chunked framing with no length header, so the client cannot know the total.
// With 30000 bytes and 30 pieces the step is 1001, giving 29 chunks of 1001 bytes and one of 971,
// then the zero-size end chunk. A failed send ends the reply.
void SendChunked(int socket, const std::string& body, size_t pieces) {
  LocalHttpServer::Send(socket,
                        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
  const size_t step = body.size() / pieces + 1;
  for (size_t at = 0; at < body.size(); at += step) {
    const std::string piece = body.substr(at, step);
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
    if (!LocalHttpServer::Send(socket, size + piece + "\r\n")) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // arrives as its own read
  }
  LocalHttpServer::Send(socket, "0\r\n\r\n");
}

class FileDownloaderTest : public ::testing::Test {
protected:
  FileDownloaderTest() {
    server.Route("/plain", [this](int s) { LocalHttpServer::Reply(s, "200 OK", plainBody); });
    server.Route("/chunked", [this](int s) { SendChunked(s, chunkedBody, 30); });
    server.Route("/moved", [this](int s) {
      LocalHttpServer::Reply(s, "302 Found", "", "Location: " + server.Url("/plain") + "\r\n");
    });
    server.Route("/to-file", [](int s) {
      LocalHttpServer::Reply(s, "302 Found", "", "Location: file:///etc/hostname\r\n");
    });
    // Announces 16384 × 256 bytes and pauses 2 ms between pieces, so the whole body takes at least
    // half a second and a stop lands well before its end.
    server.Route("/slow", [](int s) {
      const std::string piece(16384, 'x');
      constexpr int kPieces = 256;  // 4 MiB; the client stops long before
      if (!LocalHttpServer::Send(s, "HTTP/1.1 200 OK\r\nContent-Length: " +
                                        std::to_string(piece.size() * kPieces) +
                                        "\r\nConnection: close\r\n\r\n"))
        return;
      for (int i = 0; i < kPieces; ++i) {
        if (!LocalHttpServer::Send(s, piece)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
  }

  // The names in the folder, sorted: a download leaves no file of its own behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  LocalHttpServer server;
  testing::TempDir dir;
  // Declared before the downloader, because members are built in declaration order and the
  // downloader takes the monitor at construction.
  RecordingMonitor monitor;
  TFileDownloader downloader{monitor};
  std::string plainBody = Body(100000);
  std::string chunkedBody = Body(30000);
};

TEST_F(FileDownloaderTest, PlainBodyWithLengthReportsBytesAndCompletes) {
  const std::string target = dir.Path("feed.xml");
  EXPECT_TRUE(downloader.Download(server.Url("/plain"), target));

  EXPECT_EQ(testing::ReadAll(target), plainBody);
  // One reset, and one total equal to the Content-Length, for one download.
  EXPECT_EQ(monitor.resets, 1);
  EXPECT_EQ(monitor.maximums, std::vector<int64_t>{100000});
  ASSERT_FALSE(monitor.positions.empty());
  for (size_t i = 1; i < monitor.positions.size(); ++i)
    EXPECT_LE(monitor.positions[i - 1], monitor.positions[i]);  // bytes received so far
  EXPECT_EQ(monitor.positions.back(), 100000);
  EXPECT_EQ(monitor.messages, std::vector<std::string>{"Download Complete."});
  EXPECT_EQ(monitor.finishes, 1);
  // The header value starts with a tab, which a server drops as leading white space.
  EXPECT_EQ(server.LastUserAgent(),
            " \tMozilla/5.0 (Windows NT 10.0; Win64; x64; rv:60.0) Gecko/20100101 Firefox/60.0");
  EXPECT_EQ(Names(), std::vector<std::string>{"feed.xml"});
}

TEST_F(FileDownloaderTest, ChunkedBodyShowsPseudoProgressAndEndsAtHundred) {
  const std::string target = dir.Path("chunked.xml");
  EXPECT_TRUE(downloader.Download(server.Url("/chunked"), target));

  EXPECT_EQ(testing::ReadAll(target), chunkedBody);
  // With no length known, the total is 100 and positions are pseudo percentages that rise by 5 per
  // notification.
  EXPECT_EQ(monitor.maximums, std::vector<int64_t>{100});
  const auto& p = monitor.positions;
  ASSERT_GE(p.size(), 20u);
  EXPECT_EQ(std::vector<int64_t>(p.begin(), p.begin() + 3), (std::vector<int64_t>{5, 10, 15}));
  // Every position but the last stays at or below 90; only completion reaches 100.
  for (size_t i = 0; i + 1 < p.size(); ++i) EXPECT_LE(p[i], 90) << "at notification " << i;
  // Past 90 the pseudo progress falls back to 80 and grows again.
  const auto ninety = std::find(p.begin(), p.end(), 90);
  ASSERT_NE(ninety, p.end());
  EXPECT_EQ(*(ninety + 1), 80);
  EXPECT_EQ(p.back(), 100);
  EXPECT_EQ(monitor.messages, std::vector<std::string>{"Download Complete."});
}

TEST_F(FileDownloaderTest, RedirectIsFollowed) {
  const std::string target = dir.Path("moved.xml");
  EXPECT_TRUE(downloader.Download(server.Url("/moved"), target));
  EXPECT_EQ(testing::ReadAll(target), plainBody);
  // The total comes from the redirected response, the 100000-byte plain body.
  EXPECT_EQ(monitor.maximums, std::vector<int64_t>{100000});
}

struct FailureCase {
  const char* name;
  std::string url;  // relative to the test server unless absolute
  std::string expectedText;
};

TEST_F(FileDownloaderTest, FailuresRaiseTheClientTextAndLeaveNoFile) {
  const std::vector<FailureCase> cases = {
      {"status 404", "/missing", "HTTP/1.1 404 Not Found"},
      {"redirect to a local file", "/to-file", "file"},
      {"nobody listening", "http://127.0.0.1:1/x.xml", "127.0.0.1"},
      {"not a web address", "file:///etc/hostname", "file"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh monitor and downloader for each case, so records from earlier cases do not mix in.
    RecordingMonitor failing;
    TFileDownloader client(failing);
    const std::string target = dir.Path("failed.xml");
    // A path starting with a slash is taken on the test server; other URLs are used as written.
    const std::string url = c.url.front() == '/' ? server.Url(c.url) : c.url;
    try {
      client.Download(url, target);
      // Reached only when Download returns instead of throwing.
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.expectedText), std::string::npos) << e.what();
    }
    // After a failure, progress goes back to 0, one failure message is shown, and neither the
    // target nor any working file remains.
    EXPECT_EQ(failing.positions.back(), 0);
    EXPECT_EQ(failing.messages, std::vector<std::string>{"Download Failed."});
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(Names(), std::vector<std::string>{});
  }
}

// A failed download keeps the previous copy, and the file it fills meanwhile is a new one:
// whatever lies beside the target under any name stays as it was.
TEST_F(FileDownloaderTest, FailedDownloadKeepsTheOldFileAndItsNeighbours) {
  const std::string target = dir.Write("feed.xml", "<old/>");
  dir.Write("other.xml", "<other/>");
  // Links named after the target with .part endings point at other.xml. If a download wrote
  // through either link, other.xml would change, which the later check catches.
  for (const char* name : {"feed.xml.part", "feed.xml.0.part"})
    std::filesystem::create_symlink(dir.Path("other.xml"), dir.Path(name));

  // The 404 throws and leaves the old content; the next download then replaces it.
  EXPECT_THROW(downloader.Download(server.Url("/missing"), target), Error);
  EXPECT_EQ(testing::ReadAll(target), "<old/>");
  EXPECT_TRUE(downloader.Download(server.Url("/plain"), target));
  EXPECT_EQ(testing::ReadAll(target), plainBody);

  EXPECT_EQ(testing::ReadAll(dir.Path("other.xml")), "<other/>");
  EXPECT_EQ(Names(), (std::vector<std::string>{"feed.xml", "feed.xml.0.part", "feed.xml.part", "other.xml"}));
}

TEST_F(FileDownloaderTest, StopMidwayEndsTheTransferAndKeepsTheOldFile) {
  const std::string target = dir.Write("slow.xml", "<old/>");
  // Stop is called from inside the progress callback once more than 65536 bytes have arrived; a
  // stopped Download returns false.
  monitor.onPosition = [this](int64_t position) {
    if (position > 65536) downloader.Stop();
  };
  EXPECT_FALSE(downloader.Download(server.Url("/slow"), target));

  // The transfer ended right after the stop, not at the end of the 4 MiB body.
  EXPECT_LT(*std::max_element(monitor.positions.begin(), monitor.positions.end()), 1 << 20);
  // A stop, like a failure, ends at position 0 and leaves the old file untouched.
  EXPECT_EQ(monitor.positions.back(), 0);
  EXPECT_EQ(monitor.messages, std::vector<std::string>{"Download Stopped."});
  EXPECT_EQ(testing::ReadAll(target), "<old/>");
  EXPECT_EQ(Names(), std::vector<std::string>{"slow.xml"});

  // The next download starts afresh.
  monitor.onPosition = nullptr;
  monitor.messages.clear();
  // The stop does not persist: the same downloader completes the next download.
  EXPECT_TRUE(downloader.Download(server.Url("/plain"), target));
  EXPECT_EQ(monitor.messages, std::vector<std::string>{"Download Complete."});
}

TEST_F(FileDownloaderTest, StopFromAnotherThread) {
  const std::string target = dir.Path("slow.xml");
  std::thread stopper;
  monitor.onPosition = [&](int64_t) {
    // Only the first notification starts the stopper thread, since a started thread stays joinable
    // until it is joined after Download returns.
    if (!stopper.joinable()) stopper = std::thread([this] { downloader.Stop(); });
  };
  EXPECT_FALSE(downloader.Download(server.Url("/slow"), target));
  stopper.join();
  EXPECT_EQ(monitor.messages, std::vector<std::string>{"Download Stopped."});
  // The target did not exist before, and a stopped download creates none.
  EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
}  // namespace pentra
