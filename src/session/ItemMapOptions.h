#pragma once
// Which source goes to which destination for each item of a session. The 1 To 1 and N To 1
// maps persist nothing; the N To 1 map points the source at item i and tells the
// destination where the item stands in the set: whether it is the last, and whether the set
// starts (no item has prepared the writer yet).
#include "session/DataConvertModel.h"

namespace pentra {

class TSourceSetOptions;
class TDestSetOptions;

class TItemMapOptions : public TDataConvertModel {
public:
  void SetSourceSet(TSourceSetOptions* sourceSet) { sourceSet_ = sourceSet; }
  void SetDestSet(TDestSetOptions* destSet) { destSet_ = destSet; }
  int ItemCount() const;
  virtual void SelectItem(int index) = 0;

  void SaveToIni(TIniFile& ini, const std::string& section) override {}
  void LoadFromIni(const TIniFile& ini, const std::string& section) override {}
  bool IsSame(const TDataConvertModel& other) const override { return true; }

protected:
  TSourceSetOptions* sourceSet_ = nullptr;  // not owned
  TDestSetOptions* destSet_ = nullptr;      // not owned
};

class T1To1ItemMapOptions : public TItemMapOptions {
public:
  void SelectItem(int index) override {}
};

class TNTo1ItemMapOptions : public TItemMapOptions {
public:
  void SelectItem(int index) override;
};

}  // namespace pentra
