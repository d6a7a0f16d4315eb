/*
 * Drives the XML source page between its controls and the file. A file name starts a background
 * load through TXmlFileLoader; FinishLoad, run on the window's thread when the latest result is
 * ready, builds the element tree, selects a record node and then applies the session values that
 * were stored while the file was read. Selecting or opening nodes, the sublevel, the record-on
 * choice and the character-reference box each set up the one TXmlReader again, read the cached
 * document and refill the preview. quiet_ holds back change reports during a stored session's load
 * and during the automatic choice, and Guarded routes reading errors to the error report.
 */
#include "wizard/XmlSourceView.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <utility>

#include "app/TextUtils.h"
#include "xmlsource/RecordPathChoice.h"
#include "xmlsource/XmlDocCache.h"

namespace pentra {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

int IndexOf(const std::vector<std::string>& items, const std::string& text) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == text) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

TXmlSourceView::TXmlSourceView(std::unique_ptr<TXmlSourceControls> controls, TXmlFileLoader::TLoad load)
    : controls_(std::move(controls)), preview_(controls_->CharWidth()) {
  // The post hands calls to the controls' own Post; the loaded callback is FinishLoad.
  loader_ = std::make_unique<TXmlFileLoader>(
      [target = controls_.get()](TWorker::TCall call) { target->Post(std::move(call)); }, [this] { FinishLoad(); },
      std::move(load));
  controls_->SetSublevelItems(SublevelItems());
  controls_->SelectSublevel(0);
  // One empty item, so the record-on choice is the empty path until a preview fills the list.
  recordOnItems_ = {""};
  controls_->SetRecordOnItems(recordOnItems_);
  RegisterEvents();
}

// Removes the loader, and with it its worker, before any other member goes, so a load that ends
// meanwhile finds the view whole.
TXmlSourceView::~TXmlSourceView() { loader_.reset(); }

// Built once: "1" to "10" for kMaxSublevel 10.
const std::vector<std::string>& TXmlSourceView::SublevelItems() {
  static const std::vector<std::string> items = [] {
    std::vector<std::string> numbers;
    for (int i = 1; i <= kMaxSublevel; ++i) numbers.push_back(std::to_string(i));
    return numbers;
  }();
  return items;
}

std::string TXmlSourceView::BusyText(const std::string& path, int64_t size) {
  static const char* const units[] = {"bytes", "KB", "MB", "GB", "TB"};
  double amount = static_cast<double>(size);
  int unit = 0;
  // Divides by 1024 until below 1024 or at TB. Example: 110,000,000 bytes gives 104.9 after two
  // steps, "104.9 MB"; plain bytes are shown with no decimals.
  while (amount >= 1024 && unit < 4) {
    amount /= 1024;
    ++unit;
  }
  char number[32];
  std::snprintf(number, sizeof number, unit == 0 ? "%.0f" : "%.1f", amount);
  return "Reading " + std::filesystem::path(path).filename().string() + " (" + number + " " + units[unit] + ") ...";
}

void TXmlSourceView::RegisterEvents() {
  RegisterEvent("edtDataFile", "OnChange", [this] { LoadFile(false); });
  RegisterEvent("tvNodes", "OnChange", [this] {
    // Ignores ids the element tree does not hold.
    if (tree_.Contains(controls_->SelectedNode())) Guarded([this] { Select(controls_->SelectedNode()); });
  });
  RegisterEvent("tvNodes", "OnExpanding", [this] {
    const int node = controls_->ExpandingNode();
    if (tree_.Contains(node)) Guarded([this, node] {
        // Expand is true only on the first opening, so only that opening also selects the node.
        if (Expand(node)) Select(node);
      });
  });
  RegisterEvent("cbbSubLevel", "OnChange", [this] { OnSublevelChange(); });
  RegisterEvent("cbbRecordOn", "OnChange", [this] { OnPreviewChoice(); });
  RegisterEvent("chkKeepCharRefs", "OnClick", [this] { OnPreviewChoice(); });
  RegisterEvent("cbbShowAs", "OnChange", [this] { controls_->ShowTree(controls_->ShowAsText() == "Struct"); });
}

bool TXmlSourceView::Check() {
  // Both tests apply only while the file box is enabled.
  if (controls_->FileEnabled() && FileName().empty()) {
    controls_->ShowMessage("Please select data file.");
    controls_->FocusFile();
    return false;
  }
  if (controls_->FileEnabled() && Loading()) {
    controls_->ShowMessage("Please wait: the XML file is still being read.");
    return false;
  }
  return true;
}

std::string TXmlSourceView::FileName() const { return Trim(controls_->FileText()); }

void TXmlSourceView::SetFileName(const std::string& path) {
  controls_->SetFileText(path);
  // A name set while events are off is loaded quietly, as a stored session.
  LoadFile(!EventsEnabled());
}

void TXmlSourceView::SetFileEnabled(bool enabled) { controls_->SetFileEnabled(enabled); }

void TXmlSourceView::ReportChange() {
  if (!quiet_ && EventsEnabled()) NotifyChange();
}

void TXmlSourceView::Guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& error) {
    // A failed step leaves the reader closed; the page keeps the rest of its state.
    reader_.Close();
    controls_->ReportError(error.what());
  }
}

void TXmlSourceView::LoadFile(bool quiet) {
  const std::string name = FileName();
  if (name.empty()) return;
  // A new file drops values stored earlier, so a session must set the file before its record path,
  // sublevel and record-on.
  stored_ = {};
  std::error_code error;
  if (!std::filesystem::is_regular_file(name, error)) {
    controls_->ShowMessage("Xml File: " + Quoted(name) + " does not exist.");
    if (controls_->FileEnabled()) controls_->FocusFile();
    return;
  }
  quiet_ = quiet;
  // The busy text stays until FinishLoad clears it.
  controls_->ShowBusy(BusyText(name, static_cast<int64_t>(std::filesystem::file_size(name, error))));
  loading_ = true;
  loader_->Start(name);
}

void TXmlSourceView::FinishLoad() {
  std::optional<TXmlFileLoadResult> result = loader_->Take();
  // Nothing when the result is not the latest request's; loading_ then stays true for the newer
  // load.
  if (!result) return;
  loading_ = false;
  controls_->ShowBusy("");
  if (!result->Error.empty()) {
    controls_->ReportError(result->Error);
    // stored_ is not applied after a failed read; it stays until the next LoadFile clears it.
    quiet_ = false;
    return;
  }
  // Two separate guards, so stored values are still applied when showing the file throws.
  Guarded([&] { ShowLoaded(*result); });
  Guarded([this] { ApplyStored(); });
  quiet_ = false;
}

void TXmlSourceView::ShowLoaded(const TXmlFileLoadResult& result) {
  // Set first: Expand, the reader and the record choice all read loadedFile_.
  loadedFile_ = result.Path;
  controls_->ShowFileContent(result.ContentSample);
  controls_->ClearTree();
  const int top = tree_.AddTop(result.RootName);
  controls_->AddNode(top, TElementTree::kNone, tree_.Node(top).Text);
  {
    // The wizard hears of the node the page ends on, not of each step on the way.
    const bool quiet = std::exchange(quiet_, true);
    Expand(top);
    // The records are the elements that repeat most under one parent.
    const std::optional<TRecordPathChoice> choice = ChooseRecordPath(*TXmlDocCache::Global().GetDocument(loadedFile_));
    std::string missing;
    const int chosen = choice ? OpenPath(choice->Path, missing) : TElementTree::kNone;
    if (chosen != TElementTree::kNone) {
      Select(chosen);
    } else {
      Select(top);
      // No element repeats: a root that holds one kind of element and no value of its own
      // holds its one record.
      const std::vector<int>& children = tree_.Node(top).Children;
      // ColCount is that of the preview Select(top) just filled.
      if (preview_.ColCount() == 1 && children.size() == 1) Select(children.front());
    }
    quiet_ = quiet;
  }
  controls_->ScrollTreeToTop();
  // The one report of the node the page ends on.
  ReportChange();
}

void TXmlSourceView::ApplyStored() {
  // Emptied first, so RecordOn reads the control again; path, then the refreshed record-on list,
  // then the record-on, which must be among that list's items.
  const TStored stored = std::exchange(stored_, {});
  if (stored.recordPath) PutRecordPath(*stored.recordPath);
  if (stored.refresh) RefreshRecordOn();
  if (stored.recordOn) PutRecordOn(*stored.recordOn);
}

void TXmlSourceView::Select(int node) {
  controls_->SelectNode(node);
  // RefreshRecordOn previews the new path and rebuilds the record-on list.
  recordPath_ = tree_.PathOf(node);
  RefreshRecordOn();
  ReportChange();
}

bool TXmlSourceView::Expand(int node) {
  // An opened node is never read again.
  if (tree_.Node(node).Fetched) return false;
  // The reader is closed around the fetch, so it holds no file open between steps.
  reader_.Close();
  reader_.SetFileName(loadedFile_);
  reader_.FetchChildNames(tree_.PathOf(node));
  const std::vector<std::string> names = reader_.CandidateNames();
  reader_.Close();
  for (const int child : tree_.SetChildren(node, names)) controls_->AddNode(child, node, tree_.Node(child).Text);
  // A node with no children loses its expand mark.
  if (names.empty()) controls_->SetExpandable(node, false);
  controls_->ExpandNode(node);
  return true;
}

void TXmlSourceView::PrepareReader() {
  reader_.Close();
  reader_.SetFileName(loadedFile_);
  reader_.SetRecordPath(recordPath_);
  reader_.SetSublevel(Sublevel());
  // While the list is refreshed no record-on is applied, so the repeated paths come from the
  // record path and sublevel alone.
  reader_.SetRecordOnPath(refreshingRecordOn_ ? std::string() : RecordOn());
  reader_.SetCharRefs(KeepCharRefs() ? TXmlCharRefs::Keep : TXmlCharRefs::Decode);
}

void TXmlSourceView::Preview() {
  PrepareReader();
  reader_.Open();
  controls_->ShowValueNode(reader_.RecordSegment());
  controls_->ShowRows(std::to_string(reader_.GetRecordCount()) + " Rows");
  preview_.Fill(reader_);
  controls_->ShowPreview(preview_);
  // The record-on list is replaced only during a refresh.
  if (refreshingRecordOn_) recordOnItems_ = reader_.RepeatedPaths();
  reader_.Close();
}

void TXmlSourceView::RefreshRecordOn() {
  refreshingRecordOn_ = true;
  try {
    Preview();
  } catch (...) {
    refreshingRecordOn_ = false;
    throw;
  }
  refreshingRecordOn_ = false;
  // Selecting the first item drops any earlier record-on choice.
  controls_->SetRecordOnItems(recordOnItems_);
}

void TXmlSourceView::OnSublevelChange() {
  // Without a loaded file only the change is reported.
  if (!loadedFile_.empty()) Guarded([this] { RefreshRecordOn(); });
  ReportChange();
}

void TXmlSourceView::OnPreviewChoice() {
  if (!loadedFile_.empty()) Guarded([this] { Preview(); });
  ReportChange();
}

void TXmlSourceView::SetKeepCharRefs(bool keep) {
  if (keep == KeepCharRefs()) return;
  controls_->CheckKeepCharRefs(keep);
  // While a file is read, its first preview reads the box anyway.
  if (!loadedFile_.empty() && !Loading()) Guarded([this] { Preview(); });
}

void TXmlSourceView::SetRecordPath(const std::string& path) {
  if (path.empty()) return;  // nothing stored: the page's own choice stands
  // Set even when stored, so RecordPath returns it at once.
  recordPath_ = path;
  if (Loading() || loadedFile_.empty())
    stored_.recordPath = path;
  else
    Guarded([&] { PutRecordPath(path); });
}

void TXmlSourceView::PutRecordPath(const std::string& path) {
  recordPath_ = path;
  // Before any tree exists only the path is kept.
  if (tree_.Top() == TElementTree::kNone) return;
  std::string missing;
  // A missing node leaves the preview as it was; recordPath_ keeps the path given.
  if (OpenPath(path, missing) == TElementTree::kNone) {
    controls_->ShowMessage("Node: " + Quoted(missing) + " does not exist.");
    return;
  }
  Preview();
}

// The first segment stands for the top node and is not compared; each later one is looked up among
// the children of the node before. Example: "a|b|c" opens the top, then its child "b", then that
// node's child "c".
int TXmlSourceView::OpenPath(const std::string& path, std::string& missing) {
  int node = tree_.Top();
  Expand(node);
  const std::vector<std::string> segments = Split(path, '|');
  for (size_t i = 1; i < segments.size(); ++i) {
    const std::string text = TElementTree::SegmentText(segments[i]);
    node = tree_.FindChild(node, text);
    if (node == TElementTree::kNone) {
      missing = text;
      return node;
    }
    Expand(node);
  }
  return node;
}

// List index 0 is sublevel 1.
int TXmlSourceView::Sublevel() const { return controls_->SublevelIndex() + 1; }

void TXmlSourceView::SetSublevel(int sublevel) {
  // Example: 11 has no item, so the message shows and the selection stays; the refresh below runs
  // in either case.
  const int index = IndexOf(SublevelItems(), std::to_string(sublevel));
  if (index < 0)
    controls_->ShowMessage("Can not set SubLevel to " + Quoted(std::to_string(sublevel)) + ".");
  else
    controls_->SelectSublevel(index);
  if (Loading() || loadedFile_.empty())
    stored_.refresh = true;
  else
    Guarded([this] { RefreshRecordOn(); });
}

std::string TXmlSourceView::RecordOn() const {
  // While a file is read, the stored value is what reads back.
  if (stored_.recordOn) return *stored_.recordOn;
  const int index = controls_->RecordOnIndex();
  // An index outside the list, such as -1, gives the empty path.
  return index >= 0 && index < static_cast<int>(recordOnItems_.size()) ? recordOnItems_[index] : std::string();
}

void TXmlSourceView::SetRecordOn(const std::string& path) {
  if (Loading() || loadedFile_.empty())
    stored_.recordOn = path;
  else
    Guarded([&] { PutRecordOn(path); });
}

void TXmlSourceView::PutRecordOn(const std::string& path) {
  // The path must be among the items of the last refresh.
  const int index = IndexOf(recordOnItems_, path);
  if (index < 0) {
    controls_->ShowMessage("Can not set Record On " + Quoted(path) + ".");
    return;
  }
  controls_->SelectRecordOn(index);
  Preview();
}

}  // namespace pentra
