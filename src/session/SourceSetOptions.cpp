/*
 * Builds the source side of a session around one source-options object made by the factory. The
 * one-item set passes saving, loading and comparing straight to that object. The N-item set also
 * owns a choice object from the same factory and points the shared source options at each chosen
 * item in turn. Its load reads the choice's keys first, so the choice can supply the sample file
 * that the source options then read.
 */
#include "session/SourceSetOptions.h"

#include "session/SessionObjectFactory.h"

namespace pentra {

TSourceSetOptions::TSourceSetOptions(const TConvertSessionObjectFactory& factory, std::string itemType)
    : itemType_(std::move(itemType)),
      sourceOptions_(factory.NewSourceTypeObject<TSourceOptions>(itemType_, "SourceOptions")) {}

TSourceSetOptions::~TSourceSetOptions() = default;

void T1ItemSourceSetOptions::SaveToIni(TIniFile& ini, const std::string& section) {
  SourceOptions().SaveToIni(ini, section);
}

void T1ItemSourceSetOptions::LoadFromIni(const TIniFile& ini, const std::string& section) {
  SourceOptions().LoadFromIni(ini, section);
}

bool T1ItemSourceSetOptions::IsSame(const TDataConvertModel& other) const {
  const auto* o = dynamic_cast<const T1ItemSourceSetOptions*>(&other);
  return o && SourceOptions().IsSame(o->SourceOptions());
}

TNItemSourceSetOptions::TNItemSourceSetOptions(const TConvertSessionObjectFactory& factory, std::string itemType,
                                               std::string setType)
    : TSourceSetOptions(factory, std::move(itemType)),
      setType_(std::move(setType)),
      choiceOptions_(factory.NewSourceTypeObject<TSourceSetChoiceOptions>(ItemType(), "SourceSetChoiceOptions")) {
  SourceOptions().SetType = setType_;
}

TNItemSourceSetOptions::~TNItemSourceSetOptions() = default;

void TNItemSourceSetOptions::ConfigItem(int index) {
  choiceOptions_->ConfigItem(SourceOptions(), index);
  SourceOptions().AfterLoad();
  // This runs after AfterLoad, so the selection that loading restored is the one dropped; N To 1
  // keeps its selection for every item.
  if (setType_ == "SetTypeNToN" && !SourceOptions().MapColumns) SourceOptions().ClearSelection();
}

void TNItemSourceSetOptions::SaveToIni(TIniFile& ini, const std::string& section) {
  choiceOptions_->SaveToIni(ini, section);
  SourceOptions().SaveToIni(ini, section);
}

void TNItemSourceSetOptions::LoadFromIni(const TIniFile& ini, const std::string& section) {
  choiceOptions_->LoadFromIni(ini, section);
  if (setType_ == "SetTypeNTo1" || ini.ValueExists(section, "MapColumns")) {
    SourceOptions().LoadFromIni(ini, section);
  }
  // A folder emptied by the last run (its files moved away) still loads: there is just no
  // sample file to read, and the run has no items.
  const std::string firstFile = choiceOptions_->GetFirstFile();
  if (firstFile.empty()) return;
  SourceOptions().SetSourceFile(firstFile);
  SourceOptions().AfterLoad();
}

bool TNItemSourceSetOptions::IsSame(const TDataConvertModel& other) const {
  const auto* o = dynamic_cast<const TNItemSourceSetOptions*>(&other);
  return o && choiceOptions_->IsSame(*o->choiceOptions_) && SourceOptions().IsSame(o->SourceOptions());
}

}  // namespace pentra
