#pragma once
// The destination side of a session: the destination options of its item type.
#include <memory>
#include <string>

#include "session/DataConvertModel.h"
#include "session/DestOptions.h"

namespace pentra {

class TConvertSessionObjectFactory;

class TDestSetOptions : public TDataConvertModel {
public:
  // The destination options come from the registry for (item type, "DestOptions").
  TDestSetOptions(const TConvertSessionObjectFactory& factory, std::string itemType);
  ~TDestSetOptions() override;

  const std::string& ItemType() const { return itemType_; }
  TDestOptions& DestOptions() { return *destOptions_; }
  const TDestOptions& DestOptions() const { return *destOptions_; }
  std::string DescribeTarget() const { return destOptions_->DescribeTarget(); }
  void UseContext(const TSessionContext& context) override { destOptions_->UseContext(context); }

private:
  std::string itemType_;
  std::unique_ptr<TDestOptions> destOptions_;
};

// One destination table, for 1 To 1 and N To 1 sessions alike.
class T1ItemDestSetOptions : public TDestSetOptions {
public:
  using TDestSetOptions::TDestSetOptions;

  void SaveToIni(TIniFile& ini, const std::string& section) override;
  void LoadFromIni(const TIniFile& ini, const std::string& section) override;
  bool IsSame(const TDataConvertModel& other) const override;
  void AfterLoad() override { DestOptions().AfterLoad(); }
};

// A set of destinations (N To N): its items live in a container model from the registry
// for (item type, "DestSetContainOptions"), which no session kind of this system registers.
class TNItemDestSetOptions : public TDestSetOptions {
public:
  TNItemDestSetOptions(const TConvertSessionObjectFactory& factory, std::string itemType);
  ~TNItemDestSetOptions() override;

  void SaveToIni(TIniFile& ini, const std::string& section) override;
  void LoadFromIni(const TIniFile& ini, const std::string& section) override;
  bool IsSame(const TDataConvertModel& other) const override;

private:
  std::unique_ptr<TDataConvertModel> containOptions_;
};

}  // namespace pentra
