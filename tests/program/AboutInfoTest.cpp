#include <gtest/gtest.h>
#include <sqlite3.h>

#include "program/AboutInfo.h"

namespace pentra {
namespace {

// The about box names the libraries with the versions the program runs with, not the ones
// it was compiled against.
TEST(AboutInfoTest, NamesEachCoreLibraryWithItsRunningVersion) {
  const std::vector<TLibraryInfo> libraries = CoreLibraries();
  ASSERT_EQ(libraries.size(), 4u);
  EXPECT_EQ(libraries[0].Name, "SQLite");
  EXPECT_EQ(libraries[0].Version, sqlite3_libversion());
  for (const TLibraryInfo& library : libraries) {
    EXPECT_FALSE(library.Version.empty()) << library.Name;
    EXPECT_FALSE(library.Licence.empty()) << library.Name;
  }
}

}  // namespace
}  // namespace pentra
