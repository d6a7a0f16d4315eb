// The SQL-script writer whose file cannot be written: the run fails before any row with a
// message naming the file, and no file claims to hold the import. (A full disk under the
// file is run through the program: tests/cli.)
#include <gtest/gtest.h>

#include "XmlImportFixture.h"
#include "app/Error.h"
#include "engine/SqlWriter.h"

namespace pentra {
namespace {

using namespace testing;

TEST(SqlFileFailure, FolderWithoutWritePermissionFailsTheRunBeforeAnyRow) {
  ImportFiles files;
  files.WriteXml(Numbered(3));
  const std::string folder = files.folder.Path("locked");
  fs::create_directory(folder);
  fs::permissions(files.folder.Path(""), fs::perms::all);
  fs::permissions(files.xml, fs::perms::all);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  const std::string script = folder + "/orders.sql";
  std::string message;
  int success = -1;
  AsOrdinaryUser([&] {
    TXmlReader reader;
    reader.SetFileName(files.xml);
    reader.SetRecordPath("<orders>|<order>");
    TImportPlanSource source;
    source.dbType = "Sqlite";
    source.table = "orders";
    source.fields = {"id", "status", "customer", "date", "amount", "note"};
    source.loadType = "Append";
    TSqlWriter writer;
    writer.SetPlanSource(std::move(source));
    writer.SetFileName(script);
    writer.SetEncoding("UTF-8");
    TDirectConvertItem item(reader, writer, 0);
    TGridDataConverter converter;
    converter.SetConvertItem(&item);
    try {
      converter.Convert();
      ADD_FAILURE() << "the run went on";
    } catch (const Error& e) {
      message = e.what();
    }
    success = converter.Status().SuccessRows;
  });
  EXPECT_EQ(message, "Cannot create file \"" + script + "\". Permission denied");
  EXPECT_EQ(success, 0);
  EXPECT_FALSE(fs::exists(script));
}

}  // namespace
}  // namespace pentra
