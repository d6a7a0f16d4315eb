/*
 * Checks the registry store, which keeps registry-style keys as sections of an ini file under the
 * configuration folder. It covers values read back with case-insensitive key and value names,
 * value order, the exact file text, and deleting values and whole keys.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TempDir.h"
#include "app/RegistryStore.h"

namespace pentra {
namespace {

TEST(RegistryStoreTest, KeysAreSectionsOfTheUsersRegistryFile) {
  testing::TempDir folder;
  setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
  const auto store = CreateRegistryStore();
  // The variable is unset right after creation, and the file still lands under the folder, so the
  // store takes its path when it is created.
  unsetenv("XDG_CONFIG_HOME");
  const std::string key = "Software\\Corvanti\\Pentravisor\\SessionList";
  store->WriteString(key, "File1", "/home/u/a.xif");
  store->WriteInteger(key, "Count", 1);
  store->WriteBool("Software\\Corvanti\\Pentravisor", "AutoCheckUpdate", true);
  EXPECT_EQ(store->ReadString("software\\corvanti\\pentravisor\\sessionlist", "file1"), "/home/u/a.xif");
  EXPECT_EQ(store->ReadInteger(key, "Count"), 1);
  EXPECT_TRUE(store->ReadBool("Software\\Corvanti\\Pentravisor", "AutoCheckUpdate"));
  EXPECT_EQ(store->ValueNames(key), (std::vector<std::string>{"File1", "Count"}));
  // Each key is a section and keys are separated by a blank line, with CRLF line ends and true
  // stored as 1.
  EXPECT_EQ(folder.Read("Corvanti/Pentravisor/registry.ini"),
            "[Software\\Corvanti\\Pentravisor\\SessionList]\r\nFile1=/home/u/a.xif\r\nCount=1\r\n\r\n"
            "[Software\\Corvanti\\Pentravisor]\r\nAutoCheckUpdate=1\r\n");
  store->DeleteValue(key, "Count");
  EXPECT_FALSE(store->ValueExists(key, "Count"));
  store->DeleteKey(key);
  EXPECT_FALSE(store->KeyExists(key));
  // Deleting a subkey leaves its parent's section in place.
  EXPECT_TRUE(store->KeyExists("Software\\Corvanti\\Pentravisor"));
}

}  // namespace
}  // namespace pentra
