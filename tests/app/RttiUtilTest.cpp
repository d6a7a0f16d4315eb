/*
 * Tests the class registry that creates objects from "U<name>.T<name>" strings. It covers how
 * provider names map to a class-name prefix, creating registered classes with an optional owner,
 * and the errors for an unknown name and for a class of the wrong base.
 */
#include <gtest/gtest.h>

#include "app/DebugHelper.h"
#include "app/RttiUtil.h"

namespace pentra {

// Classes as a database module registers them.
class TSampleRole : public TObject {};
// Its name is what provider prefix "Sqlite" plus suffix "SampleRole" builds.
class TSqliteSampleRole : public TSampleRole {};
// Registered but not derived from TSampleRole, to trigger the cast error.
class TSqliteOther : public TObject {};
// Its constructor takes an owner, which CreateAs passes on.
class TOwnedPart : public TObject {
public:
  explicit TOwnedPart(TObject* owner) : owner(owner) {}
  TObject* owner;
};

namespace {

TEST(RttiUtilTest, QualifiedNamesFollowTheProviderPrefix) {
  struct Case {
    std::string provider, suffix, expected;
  };
  // Provider names map to prefixes: "PostgreSQL" to Postgres, "SQL Server" to MsSql, "SQLite" to
  // Sqlite, while "DBF" keeps its capitals.
  const Case cases[] = {
      {"SQLite", "Writer", "USqliteWriter.TSqliteWriter"},
      {"PostgreSQL", "DBHelper", "UPostgresDBHelper.TPostgresDBHelper"},
      {"SQL Server", "Reader", "UMsSqlReader.TMsSqlReader"},
      {"MySQL", "DBDictionary", "UMysqlDBDictionary.TMysqlDBDictionary"},
      {"DBF", "TableCreator", "UDBFTableCreator.TDBFTableCreator"},
      {"Oracle", "LogonForm", "UOracleLogonForm.TOracleLogonForm"},
  };
  for (const auto& c : cases) EXPECT_EQ(TRttiUtil::QualifiedClassName(c.provider, c.suffix), c.expected);
  EXPECT_EQ(TRttiUtil::UnitQualifiedName("TXmlSourceOptions"), "UXmlSourceOptions.TXmlSourceOptions");
}

TEST(RttiUtilTest, CreatesRegisteredClassesByName) {
  TRttiUtil::Register<TSqliteSampleRole>();
  TRttiUtil::Register<TOwnedPart>();
  EXPECT_TRUE(TRttiUtil::IsRegistered("USqliteSampleRole.TSqliteSampleRole"));
  // The lower-case "sqlite" still builds the registered name.
  const auto role = TRttiUtil::CreateAs<TSampleRole>(TRttiUtil::QualifiedClassName("sqlite", "SampleRole"));
  EXPECT_NE(dynamic_cast<TSqliteSampleRole*>(role.get()), nullptr);
  TSqliteOther owner;
  const auto part = TRttiUtil::CreateAs<TOwnedPart>("UOwnedPart.TOwnedPart", &owner);
  EXPECT_EQ(part->owner, &owner);
}

TEST(RttiUtilTest, UnknownNameIsLoggedAndRaised) {
  // Clearing first means the later log check sees only this error.
  TDebugHelper::Instance().Clear();
  try {
    TRttiUtil::Create("UNoSuchWriter.TNoSuchWriter");
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.Message(), "Can not find class type: UNoSuchWriter.TNoSuchWriter");
  }
  EXPECT_NE(TDebugHelper::Instance().DebugLog().GetText().find(
                "\t[error]\tCan not find class type: UNoSuchWriter.TNoSuchWriter"),
            std::string::npos);
}

TEST(RttiUtilTest, WrongClassIsACastError) {
  TRttiUtil::Register<TSqliteOther>();
  try {
    TRttiUtil::CreateAs<TSampleRole>("USqliteOther.TSqliteOther");
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    // The message names the requested name, the wanted base class and the class actually created.
    EXPECT_EQ(error.Message(), "Cast Error: USqliteOther.TSqliteOther to TSampleRole, Real type: TSqliteOther");
  }
}

}  // namespace
}  // namespace pentra
