#pragma once
// The folder of an N To 1 import: data folder, file mask and recursion, the files found
// there (the items of the run) and whether imported files are moved away afterwards.
#include <string>
#include <vector>

#include "xmlsource/FolderScanner.h"
#include "session/SourceSetChoiceOptions.h"

namespace pentra {

class TFolderChoiceOptions : public TSourceSetChoiceOptions {
public:
  std::string DataFolder;
  std::string Filter = "*.xml";
  bool Recursive = false;
  // Set on the folder page and copied to the source before each item; not persisted.
  bool FileNameAsColumn = false;
  bool FileNameWithoutExt = false;
  bool MoveFiles = false;
  std::string MoveToFolder;

  // Scans the folder and rebuilds the item names.
  void Scan();

  void SaveToIni(TIniFile& ini, const std::string& section) override;
  // Reads the keys ("Ext" stands in for an empty "Filter"), then scans.
  void LoadFromIni(const TIniFile& ini, const std::string& section) override;
  bool IsSame(const TDataConvertModel& other) const override;
  void AfterLoad() override { Scan(); }

  std::string ToItemName(const std::string& path) const override;
  std::string ToFullPath(const std::string& name) const override;
  std::string GetFirstFile() const override { return scanner_.FirstFile(); }
  int ItemCount() const override { return scanner_.Count(); }
  void ConfigItem(TSourceOptions& source, int index) override;
  int IndexOfItem(const std::string& name) const override;
  std::vector<std::string> ItemNames() const override { return itemNames_; }
  std::string GetDataFolder() const override { return DataFolder; }
  std::string ToDisplayName(const std::string& path) const override;
  // When moving is on: refuses a move-to folder that is no folder, is the data folder, or lies
  // inside a data folder scanned recursively; creates a missing one.
  void CheckFinishItems() override;
  // When moving is on, moves the listed files into the move-to folder, never over a file
  // that is there (a free name "name (n).ext" is taken instead, and noted). A file that
  // cannot be moved, or that lies outside the data folder (reached through a link), is a
  // failed item: a rerun would import it again.
  std::vector<TItemFinish> FinishItems(const std::vector<std::string>& items) override;

  const TFolderScanner& Scanner() const { return scanner_; }

private:
  std::vector<std::string> itemNames_;
  TFolderScanner scanner_;
};

}  // namespace pentra
