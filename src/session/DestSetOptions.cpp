#include "session/DestSetOptions.h"

#include "session/SessionObjectFactory.h"

namespace pentra {

TDestSetOptions::TDestSetOptions(const TConvertSessionObjectFactory& factory, std::string itemType)
    : itemType_(std::move(itemType)), destOptions_(factory.NewDestTypeObject<TDestOptions>(itemType_, "DestOptions")) {}

TDestSetOptions::~TDestSetOptions() = default;

void T1ItemDestSetOptions::SaveToFile(const std::string& fileName, const std::string& section) {
  DestOptions().SaveToFile(fileName, section);
}

void T1ItemDestSetOptions::LoadFromFile(const std::string& fileName, const std::string& section) {
  DestOptions().LoadFromFile(fileName, section);
}

bool T1ItemDestSetOptions::IsSame(const TDataConvertModel& other) const {
  const auto* o = dynamic_cast<const T1ItemDestSetOptions*>(&other);
  return o && DestOptions().IsSame(o->DestOptions());
}

TNItemDestSetOptions::TNItemDestSetOptions(const TConvertSessionObjectFactory& factory, std::string itemType)
    : TDestSetOptions(factory, std::move(itemType)),
      containOptions_(factory.NewDestTypeObject<TDataConvertModel>(ItemType(), "DestSetContainOptions")) {}

TNItemDestSetOptions::~TNItemDestSetOptions() = default;

void TNItemDestSetOptions::SaveToFile(const std::string& fileName, const std::string& section) {
  containOptions_->SaveToFile(fileName, section);
}

void TNItemDestSetOptions::LoadFromFile(const std::string& fileName, const std::string& section) {
  containOptions_->LoadFromFile(fileName, section);
}

bool TNItemDestSetOptions::IsSame(const TDataConvertModel& other) const {
  const auto* o = dynamic_cast<const TNItemDestSetOptions*>(&other);
  return o && containOptions_->IsSame(*o->containOptions_);
}

}  // namespace pentra
