/*
 * Connects the XML-import application to the installed hooks and builds the single TPentravisor on
 * demand.
 */
#include "app/Pentravisor.h"

#include "app/AppHooks.h"

namespace pentra {

int TQuandor::RunGui() {
  const auto& runGui = AppHooks().runGui;
  return runGui ? runGui() : 2;
}

void TQuandor::CreateSessionObjectFactory() {
  if (const auto& create = AppHooks().createSessionObjectFactory) create();
}

TPentravisor& TPentravisor::GetInstance() {
  if (!HasInstance()) {
    auto created = std::make_unique<TPentravisor>();
    // Initialize runs before the object is stored, so if it throws, no instance is kept.
    created->Initialize();
    OwnedInstance() = std::move(created);
  }
  return InstanceAs<TPentravisor>("TPentravisor");
}

}  // namespace pentra
