#pragma once
// The XML source page's widgets behind the view's TXmlSourceControls: what the view sets
// goes into them with their signals blocked, and what the user does fires the view's events.
#include <map>

#include <QObject>
#include <QString>

#include "wizard/XmlSourceView.h"

class QTreeWidgetItem;

namespace pentra {

class TXmlSourceUIPackage;

class TXmlSourceWidgets : public QObject, public TXmlSourceControls {
  Q_OBJECT
public:
  explicit TXmlSourceWidgets(TXmlSourceUIPackage& controls);

  // Connects the widgets' signals to the view's events.
  void Attach(TDataConvertView& view);

  std::string FileText() const override;
  void SetFileText(const std::string& text) override;
  bool FileEnabled() const override;
  void SetFileEnabled(bool enabled) override;
  void FocusFile() override;
  std::string ShowAsText() const override;
  void ShowTree(bool tree) override;
  void ShowFileContent(const std::string& text) override;
  void ClearTree() override;
  void AddNode(int id, int parent, const std::string& text) override;
  void SetExpandable(int id, bool expandable) override;
  void SelectNode(int id) override;
  void ExpandNode(int id) override;
  void ScrollTreeToTop() override;
  int SelectedNode() const override;
  int ExpandingNode() const override { return expanding_; }
  void ShowValueNode(const std::string& text) override;
  void ShowRows(const std::string& text) override;
  void SetSublevelItems(const std::vector<std::string>& items) override;
  int SublevelIndex() const override;
  void SelectSublevel(int index) override;
  void SetRecordOnItems(const std::vector<std::string>& items) override;
  int RecordOnIndex() const override;
  void SelectRecordOn(int index) override;
  bool KeepCharRefsChecked() const override;
  void CheckKeepCharRefs(bool checked) override;
  void ShowPreview(const TSourcePreviewTable& table) override;
  int CharWidth() const override;
  void ShowBusy(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  void ReportError(const std::string& text) override;
  void Post(std::function<void()> call) override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The file box's text changed by the user: the view hears of it once per new text.
  void FileEdited(TDataConvertView& view);

  TXmlSourceUIPackage& c_;
  std::map<int, QTreeWidgetItem*> items_;
  int expanding_ = -1;
  QString lastFile_;  // the text the view last saw in the file box
};

}  // namespace pentra
