/*
 * Builds the user's store on registry.ini in a folder under ConfigHome(), creating that folder
 * first.
 */
#include "app/RegistryStore.h"

#include "app/FileUtils.h"

namespace pentra {

std::unique_ptr<TRegistryStore> CreateRegistryStore() {
  const std::string folder = ConfigHome() + "/Corvanti/Pentravisor";
  CreateFolders(folder);
  return std::make_unique<TIniRegistryStore>(folder + "/registry.ini");
}

}  // namespace pentra
