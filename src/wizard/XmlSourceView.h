#pragma once
// The XML source page without its controls: the file it reads, the tree of element names
// that opens one level at a time, the record path of the chosen node, the sublevel and the
// record-on path, and the preview of the rows they give. The file is read on a worker
// thread with a busy display; everything after that works on the parsed document from the
// document cache and answers at once. A file read anew opens with the node of the records
// that xmlsource/RecordPathChoice.h chooses selected (the quick import takes the same).
//
// The page's controls stand behind TXmlSourceControls. What the view sets there never fires
// the controls' events; what the user does arrives through the events the view registers:
// "edtDataFile.OnChange", "tvNodes.OnChange", "tvNodes.OnExpanding", "cbbSubLevel.OnChange",
// "cbbRecordOn.OnChange", "chkKeepCharRefs.OnClick" and "cbbShowAs.OnChange".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "wizard/DataConvertView.h"
#include "wizard/ElementTree.h"
#include "wizard/SourcePreviewTable.h"
#include "wizard/XmlFileLoader.h"
#include "xmlsource/XmlReader.h"

namespace pentra {

class TXmlSourceControls {
public:
  virtual ~TXmlSourceControls() = default;

  // The file box.
  virtual std::string FileText() const = 0;
  virtual void SetFileText(const std::string& text) = 0;
  virtual bool FileEnabled() const = 0;
  virtual void SetFileEnabled(bool enabled) = 0;
  virtual void FocusFile() = 0;

  // "Show As": the tree, or the read-only view of the file's content sample.
  virtual std::string ShowAsText() const = 0;
  virtual void ShowTree(bool tree) = 0;
  virtual void ShowFileContent(const std::string& text) = 0;

  // The tree, its nodes known by the ids of TElementTree. A node is added with an expand mark.
  virtual void ClearTree() = 0;
  virtual void AddNode(int id, int parent, const std::string& text) = 0;
  virtual void SetExpandable(int id, bool expandable) = 0;
  virtual void SelectNode(int id) = 0;
  virtual void ExpandNode(int id) = 0;
  virtual void ScrollTreeToTop() = 0;
  // The node the user selected, and the node the user is opening.
  virtual int SelectedNode() const = 0;
  virtual int ExpandingNode() const = 0;

  // "Value Node:" and "Records:".
  virtual void ShowValueNode(const std::string& text) = 0;
  virtual void ShowRows(const std::string& text) = 0;

  // "To Sublevel" and "Record On" (drop-down lists).
  virtual void SetSublevelItems(const std::vector<std::string>& items) = 0;
  virtual int SublevelIndex() const = 0;
  virtual void SelectSublevel(int index) = 0;
  // Replaces the items and selects the first.
  virtual void SetRecordOnItems(const std::vector<std::string>& items) = 0;
  virtual int RecordOnIndex() const = 0;
  virtual void SelectRecordOn(int index) = 0;
  // "Keep character references as written" (a check box).
  virtual bool KeepCharRefsChecked() const = 0;
  virtual void CheckKeepCharRefs(bool checked) = 0;

  // The preview grid.
  virtual void ShowPreview(const TSourcePreviewTable& table) = 0;
  // The width of one character in the grid, in pixels.
  virtual int CharWidth() const = 0;

  // While a file is read: what is read; empty hides the display.
  virtual void ShowBusy(const std::string& text) = 0;
  // A message box over the page.
  virtual void ShowMessage(const std::string& text) = 0;
  // An error for the program's error report; the page keeps its state.
  virtual void ReportError(const std::string& text) = 0;
  // Runs the call on the window's thread, later; may be called from any thread.
  virtual void Post(std::function<void()> call) = 0;
};

class TXmlSourceView : public TDataConvertView {
public:
  static constexpr int kMaxSublevel = 10;

  // load: how a file is read (the program's reading when empty).
  explicit TXmlSourceView(std::unique_ptr<TXmlSourceControls> controls, TXmlFileLoader::TLoad load = {});
  ~TXmlSourceView() override;

  // "1" to "10".
  static const std::vector<std::string>& SublevelItems();
  // "Reading orders.xml (104.9 MB) ..."
  static std::string BusyText(const std::string& path, int64_t size);
  // "Please select data file." when the file box is on and empty; while the file of the box
  // is read, the page waits for it.
  bool Check() override;

  // The trimmed text of the file box.
  std::string FileName() const;
  // As typing the name into the box: the file is read.
  void SetFileName(const std::string& path);
  void SetFileEnabled(bool enabled);

  const std::string& RecordPath() const { return recordPath_; }
  // A stored record path: the nodes along it are opened, not selected, and the path stays
  // the record path; a segment without a node shows "Node: "<segment>" does not exist.". An
  // empty path leaves the page's own choice.
  void SetRecordPath(const std::string& path);
  int Sublevel() const;
  // A stored sublevel: "Can not set SubLevel to "n"." when the list has no such item.
  void SetSublevel(int sublevel);
  std::string RecordOn() const;
  // A stored record-on path: "Can not set Record On "path"." when the list has no such item.
  void SetRecordOn(const std::string& path);
  // Whether the preview (and the session) keeps character references as written.
  bool KeepCharRefs() const { return controls_->KeepCharRefsChecked(); }
  void SetKeepCharRefs(bool keep);

  // A file is being read: from the choice of the file until the page shows it.
  bool Loading() const { return loading_; }
  // The file whose tree the page shows; empty before the first read.
  const std::string& LoadedFile() const { return loadedFile_; }
  const TElementTree& Tree() const { return tree_; }
  const TSourcePreviewTable& Preview() const { return preview_; }
  const std::vector<std::string>& RecordOnItems() const { return recordOnItems_; }
  TXmlSourceControls& Controls() { return *controls_; }

private:
  // What a stored session asks of the page once its file is read.
  struct TStored {
    std::optional<std::string> recordPath;
    bool refresh = false;
    std::optional<std::string> recordOn;
  };

  void RegisterEvents();
  // Reads the file named in the box; quiet: the change is not reported (a stored session).
  void LoadFile(bool quiet);
  void FinishLoad();
  void ShowLoaded(const TXmlFileLoadResult& result);
  void ApplyStored();
  void ReportChange();

  void Select(int node);
  // Fetches the node's children the first time; true when it did.
  bool Expand(int node);
  void Preview();
  void RefreshRecordOn();
  void PutRecordPath(const std::string& path);
  // Opens the nodes along a record path: the node of its last segment, or kNone with the
  // text of the first segment that has no node.
  int OpenPath(const std::string& path, std::string& missing);
  void PutRecordOn(const std::string& path);
  void OnSublevelChange();
  // A choice that changes the rows shown, not the record-on list.
  void OnPreviewChoice();
  // Runs a step that reads the document; an error goes to the error report.
  void Guarded(const std::function<void()>& step);
  void PrepareReader();

  std::unique_ptr<TXmlSourceControls> controls_;
  TElementTree tree_;
  TXmlReader reader_;
  TSourcePreviewTable preview_;
  std::string loadedFile_;
  std::string recordPath_;
  std::vector<std::string> recordOnItems_;
  bool refreshingRecordOn_ = false;
  bool loading_ = false;
  bool quiet_ = false;  // the read in hand was asked for by a stored session
  TStored stored_;
  std::unique_ptr<TXmlFileLoader> loader_;  // last: its worker ends first
};

}  // namespace pentra
