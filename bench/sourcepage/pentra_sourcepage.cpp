// The XML source page on a file, without a window: the time from choosing the file to the
// first preview (the file read on the page's worker thread, the tree's top level, the record
// element chosen, the preview filled), or with --parse-only the parse alone. Prints the
// seconds and what the page shows; the caller measures the peak memory of the process.
//
// usage: pentra-sourcepage FILE [--parse-only]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "wizard/XmlSourceView.h"
#include "xmlsource/XmlDocCache.h"

namespace {

using namespace pentra;

// Controls that keep only what the page shows of the rows; posted calls wait in a queue.
class THeadlessControls : public TXmlSourceControls {
public:
  std::string file, rows, valueNode, error;
  int previews = 0;
  std::mutex lock;
  std::deque<std::function<void()>> posted;

  std::string FileText() const override { return file; }
  void SetFileText(const std::string& text) override { file = text; }
  bool FileEnabled() const override { return true; }
  void SetFileEnabled(bool) override {}
  void FocusFile() override {}
  std::string ShowAsText() const override { return "Struct"; }
  void ShowTree(bool) override {}
  void ShowFileContent(const std::string&) override {}
  void ClearTree() override {}
  void AddNode(int, int, const std::string&) override {}
  void SetExpandable(int, bool) override {}
  void SelectNode(int) override {}
  void ExpandNode(int) override {}
  void ScrollTreeToTop() override {}
  int SelectedNode() const override { return -1; }
  int ExpandingNode() const override { return -1; }
  void ShowValueNode(const std::string& text) override { valueNode = text; }
  void ShowRows(const std::string& text) override { rows = text; }
  void SetSublevelItems(const std::vector<std::string>&) override {}
  int SublevelIndex() const override { return 0; }
  void SelectSublevel(int) override {}
  void SetRecordOnItems(const std::vector<std::string>&) override {}
  int RecordOnIndex() const override { return 0; }
  void SelectRecordOn(int) override {}
  void ShowPreview(const TSourcePreviewTable&) override { ++previews; }
  int CharWidth() const override { return 8; }
  void ShowBusy(const std::string&) override {}
  void ShowMessage(const std::string& text) override { error = text; }
  void ReportError(const std::string& text) override { error = text; }
  void Post(std::function<void()> call) override {
    std::lock_guard guard(lock);
    posted.push_back(std::move(call));
  }
  bool RunPosted() {
    std::deque<std::function<void()>> calls;
    {
      std::lock_guard guard(lock);
      calls.swap(posted);
    }
    for (auto& call : calls) call();
    return !calls.empty();
  }
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: pentra-sourcepage FILE [--parse-only]\n");
    return 2;
  }
  try {
    const auto start = std::chrono::steady_clock::now();
    if (argc == 3 && std::strcmp(argv[2], "--parse-only") == 0) {
      const auto document = TXmlDocCache::Global().GetDocument(argv[1]);
      std::printf("parsed in %.3f s\n", SecondsSince(start));
      return 0;
    }
    auto owned = std::make_unique<THeadlessControls>();
    THeadlessControls& controls = *owned;
    TXmlSourceView page(std::move(owned));
    controls.file = argv[1];
    page.Fire("edtDataFile", "OnChange");  // the user chose the file
    while (page.Loading()) {
      if (!controls.RunPosted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!controls.error.empty()) throw std::runtime_error(controls.error);
    std::printf("first preview in %.3f s: %s %s, record path %s\n", SecondsSince(start), controls.valueNode.c_str(),
                controls.rows.c_str(), page.RecordPath().c_str());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pentra-sourcepage: %s\n", error.what());
    return 1;
  }
}
