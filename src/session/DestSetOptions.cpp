/*
 * Creates the destination set's options through the factory from the item type and forwards
 * persistence to them. The one-table kind saves, loads and compares its destination options. The N
 * kind does the same with a container model.
 */
#include "session/DestSetOptions.h"

#include "session/SessionObjectFactory.h"

namespace pentra {

// destOptions_ uses the member itemType_, not the moved-from parameter; this works because
// itemType_ is declared before destOptions_ and so is initialized first.
TDestSetOptions::TDestSetOptions(const TConvertSessionObjectFactory& factory, std::string itemType)
    : itemType_(std::move(itemType)), destOptions_(factory.NewDestTypeObject<TDestOptions>(itemType_, "DestOptions")) {}

TDestSetOptions::~TDestSetOptions() = default;

void T1ItemDestSetOptions::SaveToIni(TIniFile& ini, const std::string& section) {
  DestOptions().SaveToIni(ini, section);
}

void T1ItemDestSetOptions::LoadFromIni(const TIniFile& ini, const std::string& section) {
  DestOptions().LoadFromIni(ini, section);
}

bool T1ItemDestSetOptions::IsSame(const TDataConvertModel& other) const {
  const auto* o = dynamic_cast<const T1ItemDestSetOptions*>(&other);
  return o && DestOptions().IsSame(o->DestOptions());
}

// The container is made after the base, so ItemType() already holds the moved item type.
TNItemDestSetOptions::TNItemDestSetOptions(const TConvertSessionObjectFactory& factory, std::string itemType)
    : TDestSetOptions(factory, std::move(itemType)),
      containOptions_(factory.NewDestTypeObject<TDataConvertModel>(ItemType(), "DestSetContainOptions")) {}

TNItemDestSetOptions::~TNItemDestSetOptions() = default;

// Only the container's keys are written. The destination options owned by the base are not saved
// here.
void TNItemDestSetOptions::SaveToIni(TIniFile& ini, const std::string& section) {
  containOptions_->SaveToIni(ini, section);
}

void TNItemDestSetOptions::LoadFromIni(const TIniFile& ini, const std::string& section) {
  containOptions_->LoadFromIni(ini, section);
}

bool TNItemDestSetOptions::IsSame(const TDataConvertModel& other) const {
  const auto* o = dynamic_cast<const TNItemDestSetOptions*>(&other);
  return o && containOptions_->IsSame(*o->containOptions_);
}

}  // namespace pentra
