#include "session/SourceSetOptions.h"

#include "app/FileUtils.h"
#include "session/SessionObjectFactory.h"

namespace pentra {

TSourceSetOptions::TSourceSetOptions(const TConvertSessionObjectFactory& factory, std::string itemType)
    : itemType_(std::move(itemType)),
      sourceOptions_(factory.NewSourceTypeObject<TSourceOptions>(itemType_, "SourceOptions")) {}

TSourceSetOptions::~TSourceSetOptions() = default;

void T1ItemSourceSetOptions::SaveToFile(const std::string& fileName, const std::string& section) {
  SourceOptions().SaveToFile(fileName, section);
}

void T1ItemSourceSetOptions::LoadFromFile(const std::string& fileName, const std::string& section) {
  SourceOptions().LoadFromFile(fileName, section);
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
  if (setType_ == "SetTypeNToN" && !SourceOptions().MapColumns) SourceOptions().ClearSelection();
}

void TNItemSourceSetOptions::SaveToFile(const std::string& fileName, const std::string& section) {
  choiceOptions_->SaveToFile(fileName, section);
  SourceOptions().SaveToFile(fileName, section);
}

void TNItemSourceSetOptions::LoadFromFile(const std::string& fileName, const std::string& section) {
  choiceOptions_->LoadFromFile(fileName, section);
  if (setType_ == "SetTypeNTo1" || LoadText(fileName).find("MapColumns=") != std::string::npos) {
    SourceOptions().LoadFromFile(fileName, section);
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
