// The URL page without its window, against a server on 127.0.0.1: the file proposed from the
// address, the checks of "Save File" and "Next", a chunked answer's pseudo progress, and a
// file not yet downloaded, or stopped, that "Next" fetches before the wizard goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "LocalHttpServer.h"
#include "TempDir.h"
#include "WaitUntil.h"
#include "wizard/UrlPage.h"

namespace pentra {
namespace {

using test::LocalHttpServer;
using testing::TempDir;
using testing::WaitUntil;

// A fake window: each control call is recorded in a public field for the tests to inspect. Post
// calls may come from the download's worker thread, so they are queued under the lock until
// RunUntil runs them on the test thread.
class TFakeUrlControls : public TUrlControls {
public:
  std::string url, saveTo;
  int focusUrl = 0, focusSaveTo = 0, goOn = 0;
  bool saving = false;
  std::vector<int64_t> positions;
  TProgressState progress;
  std::vector<std::string> messages, errors;
  std::mutex lock;
  std::deque<std::function<void()>> posted;

  std::string Url() const override { return url; }
  void SetUrl(const std::string& text) override { url = text; }
  void FocusUrl() override { ++focusUrl; }
  std::string SaveTo() const override { return saveTo; }
  void SetSaveTo(const std::string& file) override { saveTo = file; }
  void FocusSaveTo() override { ++focusSaveTo; }
  void ShowSaving(bool on) override { saving = on; }
  void ShowProgress(const TProgressState& state) override {
    progress = state;
    positions.push_back(state.Position);
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ReportError(const std::string& text) override { errors.push_back(text); }
  void GoOn() override { ++goOn; }
  void Post(std::function<void()> call) override {
    std::lock_guard guard(lock);
    posted.push_back(std::move(call));
  }
  // Runs what the worker posts until the condition holds.
  void RunUntil(const std::function<bool()>& done) {
    ASSERT_TRUE(WaitUntil([&] {
      if (done()) return true;
      // The queue is swapped out under the lock and run after it is released. A posted call may
      // post again, and taking the same lock inside it would deadlock.
      std::deque<std::function<void()>> calls;
      {
        std::lock_guard guard(lock);
        calls.swap(posted);
      }
      for (auto& call : calls) call();
      return false;
    })) << "the download never ended";
  }
};

void SendChunked(int socket, const std::string& body, size_t pieces) {
  LocalHttpServer::Send(socket, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
  // The extra 1 keeps the number of chunks at or below the number of pieces. The default body of
  // 20027 bytes in 20 pieces gives a step of 1002: 19 full chunks and one of 989 bytes.
  const size_t step = body.size() / pieces + 1;
  for (size_t at = 0; at < body.size(); at += step) {
    const std::string piece = body.substr(at, step);
    char size[32];
    // Each chunk is preceded by its size in hex and a CRLF, as chunked transfer encoding requires.
    std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
    if (!LocalHttpServer::Send(socket, size + piece + "\r\n")) return;
    // The pause spreads the chunks over time, so the client receives them one at a time.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A zero-size chunk ends the body.
  LocalHttpServer::Send(socket, "0\r\n\r\n");
}

class UrlPageTest : public ::testing::Test {
protected:
  UrlPageTest() {
    // Files proposed from an address go to the Pentravisor folder in this temporary documents
    // folder.
    setenv("XDG_DOCUMENTS_DIR", dir.Path("documents").c_str(), 1);
    server.Route("/feed.xml", [this](int s) { LocalHttpServer::Reply(s, "200 OK", body); });
    server.Route("/chunked.xml", [this](int s) { SendChunked(s, body, 20); });
    server.Route("/slow.xml", [](int s) {
      const std::string piece(16384, 'x');
      // The declared length, 4194304, equals 256 pieces of 16384 bytes. With a 5 ms pause per
      // piece, the transfer takes at least about 1.3 seconds, which leaves time to stop it.
      // Sending ends early once the client closes the connection.
      if (!LocalHttpServer::Send(s, "HTTP/1.1 200 OK\r\nContent-Length: 4194304\r\nConnection: close\r\n\r\n")) return;
      for (int i = 0; i < 256; ++i) {
        if (!LocalHttpServer::Send(s, piece)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
  }
  void Download() {
    page.SaveFile();
    // Runs what the worker posts until the download has ended.
    controls.RunUntil([this] { return !page.Downloading(); });
  }

  TempDir dir;
  LocalHttpServer server;
  // The spaces make the body large enough to arrive in several pieces.
  std::string body = "<feed>" + std::string(20000, ' ') + "<item>1</item></feed>";
  TFakeUrlControls controls;
  // The page is declared after the controls it refers to, so the controls are constructed first.
  TUrlPage page{controls};
};

TEST(UrlPageNaming, TheFileIsNamedAfterTheAddress) {
  struct Case {
    const char* url;
    const char* file;
  };
  // The last path segment names the file, and the query is dropped. An address ending in "/" gives
  // "a.xml". A non-XML extension becomes ".xml", ".XML" is lowercased, and a slash inside the
  // query is not treated as part of the path.
  for (const Case& c : {Case{"https://example.com/feeds/data.xml?day=1&page=2", "/d/data.xml"},
                        Case{"https://example.com/feeds/", "/d/a.xml"},
                        Case{"https://example.com/export.php?format=xml", "/d/export.xml"},
                        Case{"https://example.com/feeds/data.XML", "/d/data.xml"},
                        Case{"https://example.com/list?path=a/b.xml", "/d/list.xml"}}) {
    EXPECT_EQ(TUrlPage::ProposedFileName(c.url, "/d"), c.file) << c.url;
  }
}

TEST_F(UrlPageTest, TheAddressProposesAFileInTheDocumentsFolderThePageNames) {
  controls.url = server.Url("/feed.xml?x=1");
  page.UrlChanged();
  EXPECT_EQ(controls.saveTo, dir.Path("documents") + "/Pentravisor/feed.xml");
  EXPECT_EQ(TUrlPage::DownloadFolderHint(),
            "Downloads go to " + dir.Path("documents") + "/Pentravisor unless \"Save To\" names another file.");
}

TEST_F(UrlPageTest, SaveFileAndNextCheckTheBoxes) {
  struct Case {
    std::string url, saveTo, message;
  };
  for (const Case& c : {Case{" ", "/tmp/x.xml", "Please enter URL."},
                        Case{server.Url("/feed.xml"), "", "Please enter \"Save To\" filename."}}) {
    controls.url = c.url;
    controls.saveTo = c.saveTo;
    controls.messages.clear();
    page.SaveFile();
    EXPECT_FALSE(page.Accept());
    // SaveFile and Accept each show the same message and focus the offending box. That gives two
    // messages per case and, over both cases, two focus calls for each box. A blank address counts
    // as empty.
    EXPECT_EQ(controls.messages, (std::vector<std::string>{c.message, c.message}));
    EXPECT_FALSE(page.Downloading());
  }
  EXPECT_EQ(controls.focusUrl, 2);
  EXPECT_EQ(controls.focusSaveTo, 2);
}

TEST_F(UrlPageTest, NextDownloadsAFileNotDownloadedYetThenGoesOn) {
  controls.url = server.Url("/feed.xml");
  controls.saveTo = dir.Path("new.xml");
  // Next on a file not yet downloaded starts the download and refuses to go on for now.
  EXPECT_FALSE(page.Accept());
  EXPECT_TRUE(controls.saving);
  controls.RunUntil([this] { return !page.Downloading(); });
  EXPECT_TRUE(controls.messages.empty());
  // When the download ends, the page calls GoOn itself, exactly once.
  EXPECT_EQ(controls.goOn, 1);
  EXPECT_EQ(controls.progress.Status, "Download Complete.");
  EXPECT_EQ(dir.Read("new.xml"), body);
  EXPECT_TRUE(page.Accept());
}

TEST_F(UrlPageTest, AChunkedAnswerShowsPseudoProgressAndEndsComplete) {
  controls.url = server.Url("/chunked.xml");
  controls.saveTo = dir.Path("chunked.xml");
  Download();
  // With no length in a chunked answer, progress runs on a scale of 100 and ends at 100.
  EXPECT_EQ(controls.progress.Maximum, 100);
  EXPECT_EQ(controls.progress.Position, 100);
  EXPECT_EQ(controls.progress.Status, "Download Complete.");
  EXPECT_EQ(controls.progress.Percent, "100 %");
  EXPECT_FALSE(controls.saving);
  EXPECT_EQ(dir.Read("chunked.xml"), body);
  EXPECT_TRUE(page.Accept());
}

TEST_F(UrlPageTest, AStoppedDownloadIsFetchedAgainByNext) {
  controls.url = server.Url("/feed.xml");
  controls.saveTo = dir.Path("feed.xml");
  Download();
  ASSERT_TRUE(page.Complete());

  // "Stop" at once after "Save File" is not lost while the transfer starts.
  controls.url = server.Url("/slow.xml");
  page.SaveFile();
  // Stop right after SaveFile, before the transfer has started, still ends the download as
  // stopped.
  page.Stop();
  controls.RunUntil([this] { return !page.Downloading(); });
  EXPECT_EQ(controls.progress.Status, "Download Stopped.");

  controls.url = server.Url("/slow.xml");
  page.SaveFile();
  EXPECT_TRUE(controls.saving);
  // The download is stopped only once real progress is showing: an empty status with a position
  // above 0.
  controls.RunUntil([this] { return controls.progress.Status.empty() && controls.progress.Position > 0; });
  page.Stop();
  controls.RunUntil([this] { return !page.Downloading(); });
  // Stopping resets the position to 0.
  EXPECT_EQ(controls.progress.Position, 0);
  EXPECT_EQ(controls.progress.Status, "Download Stopped.");
  // The save path is still feed.xml, so the stopped transfer must leave the earlier complete
  // download untouched.
  EXPECT_EQ(dir.Read("feed.xml"), body) << "the complete file stays";

  // Next: the file is there but not complete, so it is fetched again and the page goes on.
  controls.url = server.Url("/feed.xml");
  // After the stop the page is no longer complete, so Next downloads again, then goes on.
  EXPECT_FALSE(page.Accept());
  controls.RunUntil([this] { return !page.Downloading(); });
  EXPECT_EQ(controls.goOn, 1);
  EXPECT_TRUE(page.Accept());
}

TEST_F(UrlPageTest, AFailedDownloadIsReported) {
  controls.url = server.Url("/missing.xml");
  controls.saveTo = dir.Path("missing.xml");
  Download();
  // The server has no route for this address, and the failure is reported once through
  // ReportError.
  ASSERT_EQ(controls.errors.size(), 1u);
  EXPECT_EQ(controls.progress.Status, "Download Failed.");
  EXPECT_FALSE(controls.saving);
}

}  // namespace
}  // namespace pentra
