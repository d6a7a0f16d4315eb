/*
 * Makes a unique temporary folder with mkdtemp, removes it with its contents on destruction, and
 * opens a force-created test.db there.
 */
#include "TempDatabase.h"

#include <stdlib.h>

namespace pentra::test {

TTempFolder::TTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pentra-db-XXXXXX").string();
  path_ = mkdtemp(pattern.data());
}

TTempFolder::~TTempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

TTempDatabase::TTempDatabase() {
  connection_.SetDatabase(folder_.File("test.db"));
  connection_.SetSpecificOption("ForceCreateDatabase", "True");
  connection_.Open();
}

}  // namespace pentra::test
