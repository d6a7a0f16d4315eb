#pragma once
// The folder page's widgets behind the view's TFolderChoiceControls: what the view sets goes
// into them with their signals blocked, and what the user does fires the view's events.
#include <QObject>

#include "wizard/FolderChoiceView.h"

namespace pentra {

class TFolderChoiceUIPackage;

class TFolderChoiceWidgets : public QObject, public TFolderChoiceControls {
  Q_OBJECT
public:
  explicit TFolderChoiceWidgets(TFolderChoiceUIPackage& controls) : c_(controls) {}

  // Connects the widgets' signals to the view's events.
  void Attach(TDataConvertView& view);

  std::string DataFolder() const override;
  void SetDataFolder(const std::string& folder) override;
  void FocusDataFolder() override;
  void SetFilterItems(const std::vector<std::string>& items) override;
  std::string Filter() const override;
  void SetFilter(const std::string& filter) override;
  bool Recursive() const override;
  void SetRecursive(bool on) override;
  bool FileNameAsColumn() const override;
  void SetFileNameAsColumn(bool on) override;
  bool WithoutExt() const override;
  void SetWithoutExt(bool on) override;
  void EnableWithoutExt(bool enabled) override;
  bool MoveFiles() const override;
  void SetMoveFiles(bool on) override;
  std::string MoveToFolder() const override;
  void SetMoveToFolder(const std::string& folder) override;
  void EnableMoveToFolder(bool enabled) override;
  void FocusMoveToFolder() override;
  void EnablePreview(bool enabled) override;
  void ShowFileCount(const std::string& text) override;
  void ShowFirstFile(const std::string& text) override;
  void ShowPreviewHint(const std::string& text, int milliseconds) override;
  void ShowMessage(const std::string& text) override;
  void Post(std::function<void()> call) override;

private:
  TFolderChoiceUIPackage& c_;
};

}  // namespace pentra
