#pragma once
// The source side of a session: one source (1 To 1), or a choice of items (the files of a
// folder for N To 1) that the one source options are pointed at in turn.
#include <memory>
#include <string>
#include <vector>

#include "session/DataConvertModel.h"
#include "session/SourceOptions.h"
#include "session/SourceSetChoiceOptions.h"

namespace pentra {

class TConvertSessionObjectFactory;

class TSourceSetOptions : public TDataConvertModel {
public:
  // The source options come from the factory's class registry for (item type, "SourceOptions").
  TSourceSetOptions(const TConvertSessionObjectFactory& factory, std::string itemType);
  ~TSourceSetOptions() override;

  const std::string& ItemType() const { return itemType_; }
  TSourceOptions& SourceOptions() { return *sourceOptions_; }
  const TSourceOptions& SourceOptions() const { return *sourceOptions_; }
  void UseContext(const TSessionContext& context) override { sourceOptions_->UseContext(context); }

  // Raises when what FinishItems is to do cannot happen; called before any item is imported.
  virtual void CheckFinishItems() {}
  // Called with the items that were imported successfully; answers what there is to say.
  virtual std::vector<TItemFinish> FinishItems(const std::vector<std::string>& items) { return {}; }
  // Points the source options at item i.
  virtual void ConfigItem(int index) = 0;
  virtual int ItemCount() const = 0;
  virtual std::string DescribeSource() const = 0;

private:
  std::string itemType_;
  std::unique_ptr<TSourceOptions> sourceOptions_;
};

// One source: everything is the source options'.
class T1ItemSourceSetOptions : public TSourceSetOptions {
public:
  using TSourceSetOptions::TSourceSetOptions;

  void ConfigItem(int index) override {}
  int ItemCount() const override { return 1; }
  // The URL when one is set, else the full path of the source file.
  std::string DescribeSource() const override { return SourceOptions().GetSourcePath(); }

  void SaveToIni(TIniFile& ini, const std::string& section) override;
  void LoadFromIni(const TIniFile& ini, const std::string& section) override;
  bool IsSame(const TDataConvertModel& other) const override;
  void AfterLoad() override { SourceOptions().AfterLoad(); }
};

// A set of items chosen by the choice options ("SetTypeNTo1" or "SetTypeNToN"); the
// choice comes from the registry for (item type, "SourceSetChoiceOptions").
class TNItemSourceSetOptions : public TSourceSetOptions {
public:
  TNItemSourceSetOptions(const TConvertSessionObjectFactory& factory, std::string itemType, std::string setType);
  ~TNItemSourceSetOptions() override;

  const std::string& SetType() const { return setType_; }
  TSourceSetChoiceOptions& ChoiceOptions() { return *choiceOptions_; }
  const TSourceSetChoiceOptions& ChoiceOptions() const { return *choiceOptions_; }

  void CheckFinishItems() override { choiceOptions_->CheckFinishItems(); }
  std::vector<TItemFinish> FinishItems(const std::vector<std::string>& items) override {
    return choiceOptions_->FinishItems(items);
  }
  // The source reads item i; a set of sets without a column map imports all columns.
  void ConfigItem(int index) override;
  int ItemCount() const override { return choiceOptions_->ItemCount(); }
  std::string DescribeSource() const override { return choiceOptions_->GetDataFolder(); }

  // The choice's keys first, then the source options'.
  void SaveToIni(TIniFile& ini, const std::string& section) override;
  // The choice loads (and scans); the source options load when the set is N To 1 or the
  // section holds "MapColumns", and, when the folder holds a file, read it as their sample
  // source.
  void LoadFromIni(const TIniFile& ini, const std::string& section) override;
  bool IsSame(const TDataConvertModel& other) const override;

private:
  std::string setType_;
  std::unique_ptr<TSourceSetChoiceOptions> choiceOptions_;
};

}  // namespace pentra
