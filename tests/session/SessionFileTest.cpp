// Saving and loading whole sessions: the key layout of a 1 To 1 session file, comparison
// after a reload, older keys, the backup copy, recent lists and the save dialog's names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "SessionFixture.h"
#include "app/Error.h"
#include "session/FolderChoiceOptions.h"
#include "settings/MruList.h"
#include "session/SessionFile.h"
#include "session/SourceSetOptions.h"

namespace pentra {
namespace {

using testing::SessionFixture;
namespace fs = std::filesystem;

TEST(SessionFileTest, BooksExampleWritesTheKeysInOrder) {
  SessionFixture f;
  auto session = f.NewBooksSession();
  // CheckSessionFileName tries the name and returns the path to save to, with an empty error when
  // it is usable.
  const TSessionFileNameCheck name = CheckSessionFileName(f.dir.Path("books.xif"), "xif");
  ASSERT_EQ(name.error, "");
  session->SaveToFile(name.fileName);

  // Keys follow the section in this exact order with CRLF endings: type keys, source, table,
  // fields, rows and misc; each DestFields item is name*type*format*null marker with the format
  // empty.
  const std::string expected = "[Load]\r\n"
                               "ConvertType=XmlToTable\r\nSourceType=Xml\r\nDestType=Table\r\nSourceStoreType=File\r\n"
                               "Columns=1|2|3\r\nSelectedColumnNames=id|title|author/name\r\nMapColumns=1\r\n"
                               "SourceFile=" + f.dir.Path("books.xml") + "\r\nSourceUrl=\r\n"
                               "DataItem=<catalog>|<book>\r\nSublevel=2\r\nRecordOn=\r\n"
                               "DestSchema=\r\nDestTable=books\r\nLoadType=0\r\nSaveToSql=0\r\nSaveToSqlFile=\r\n"
                               "SqlToSqlEncoding=ANSI\r\n"
                               "DestFields=ID*integer**NULL|TITLE*text**NULL|AUTHOR_NAME*text**NULL\r\n"
                               "LoadRowsType=All\r\nLoadRows=0\r\nSkipRows=0\r\n"
                               "ErrorsToAllow=0\r\nLogFile=" + f.dir.Path("books.log") + "\r\n"
                               "KeepUnconvertibleValues=0\r\n";
  EXPECT_EQ(f.dir.Read("books.xif"), expected);
  // The name check leaves no file behind, so the first save has nothing to back up.
  EXPECT_FALSE(fs::exists(f.dir.Path("books.xif.bak")));
}

TEST(SessionFileTest, ReloadIsSameAndEveryPersistedValueCounts) {
  SessionFixture f;
  const std::string file = f.dir.Path("books.xif");
  f.NewBooksSession()->SaveToFile(file);
  // Two loads of the same file compare equal, and a freshly loaded session matches its file.
  const auto original = f.factory->LoadSessionFromFile(file);
  EXPECT_TRUE(f.factory->LoadSessionFromFile(file)->IsSame(*original));
  EXPECT_FALSE(original->IsModified());

  using Change = std::function<void(TConvertSession&)>;
  // Helpers reach the concrete XML source and table destination of a session.
  auto source = [](TConvertSession& s) -> TXmlSourceOptions& {
    return dynamic_cast<TXmlSourceOptions&>(s.SourceSet().SourceOptions());
  };
  auto dest = [](TConvertSession& s) -> TTableDestOptions& {
    return dynamic_cast<TTableDestOptions&>(s.DestSet().DestOptions());
  };
  // One change per persisted key; each is applied to a fresh load, which must then differ from the
  // original.
  const std::pair<const char*, Change> changes[] = {
      {"ConvertType", [](TConvertSession& s) { s.TypeOptions().ConvertType = "XmlSetToTable"; }},
      {"SourceType", [](TConvertSession& s) { s.TypeOptions().SourceType = "Txt"; }},
      {"DestType", [](TConvertSession& s) { s.TypeOptions().DestType = "Tables"; }},
      {"SourceStoreType", [](TConvertSession& s) { s.TypeOptions().SourceStoreType = "Url"; }},
      {"Columns", [&](TConvertSession& s) { source(s).SelectedIndexes.pop_back(); }},
      {"SelectedColumnNames", [&](TConvertSession& s) { source(s).SelectedNames[0] = "ID"; }},
      {"MapColumns", [&](TConvertSession& s) { source(s).MapColumns = false; }},
      {"SourceFile", [&](TConvertSession& s) { source(s).SetFileName("/other.xml"); }},
      {"SourceUrl", [&](TConvertSession& s) { source(s).SetUrl("http://127.0.0.1/b.xml"); }},
      {"DataItem", [&](TConvertSession& s) { source(s).SetDataItem("<catalog>"); }},
      {"Sublevel", [&](TConvertSession& s) { source(s).Sublevel = 1; }},
      {"RecordOn", [&](TConvertSession& s) { source(s).RecordOn = "<author>"; }},
      {"DestSchema", [&](TConvertSession& s) { dest(s).SchemaOptions().DestSchema = "main"; }},
      {"DestTable", [&](TConvertSession& s) { dest(s).TableOptions().DestTable = "Books"; }},
      {"LoadType", [&](TConvertSession& s) { dest(s).TableOptions().LoadType = "Replace"; }},
      {"SaveToSql", [&](TConvertSession& s) { dest(s).TableOptions().SaveToSql = true; }},
      {"SaveToSqlFile", [&](TConvertSession& s) { dest(s).TableOptions().SaveToSqlFile = "b.sql"; }},
      {"SqlToSqlEncoding", [&](TConvertSession& s) { dest(s).TableOptions().SqlToSqlEncoding = "UTF-8"; }},
      {"DestFields name", [&](TConvertSession& s) { dest(s).FieldNames[2] = "TITLE"; }},
      {"DestFields NULLIF", [&](TConvertSession& s) { dest(s).FieldNullIfs.SetValue("ID", "N/A"); }},
      {"DestFields format", [&](TConvertSession& s) { dest(s).FieldFormats.SetValue("ID", "yyyymmdd"); }},
      {"LoadRowsType", [](TConvertSession& s) { s.RowsSelectOptions().LoadRowsType = "Part"; }},
      {"LoadRows", [](TConvertSession& s) { s.RowsSelectOptions().LoadRows = 5; }},
      {"SkipRows", [](TConvertSession& s) { s.RowsSelectOptions().SkipRows = 1; }},
      {"ErrorsToAllow", [](TConvertSession& s) { s.MiscOptions().ErrorsToAllow = 1; }},
      {"LogFile", [](TConvertSession& s) { s.MiscOptions().LogFile = "x.log"; }},
      {"KeepUnconvertibleValues", [](TConvertSession& s) { s.MiscOptions().KeepUnconvertibleValues = true; }},
  };
  for (const auto& [key, change] : changes) {
    auto changed = f.factory->LoadSessionFromFile(file);
    change(*changed);
    EXPECT_FALSE(changed->IsSame(*original)) << key;
    // A changed type names other models: the file cannot be compared as that type.
    if (std::string(key).find("Type") == std::string::npos || std::string(key) == "LoadType" ||
        std::string(key) == "LoadRowsType") {
      // For every other key the changed session must also differ from the saved file.
      EXPECT_TRUE(changed->IsModified()) << key;
    }
  }
}

TEST(SessionFileTest, OlderKeysLoad) {
  SessionFixture f;
  const std::string xml = f.WriteBooksXml("old.xml");
  // Older keys: DataFile for the source file, RecordTag for the record element, Schema and Table,
  // and Fields whose ID item has only three parts.
  const std::string file = f.dir.Write("old.xif",
                                       "[Load]\r\nDataFile=" + xml + "\r\nRecordTag=book\r\nSchema=\r\nTable=books\r\n"
                                       "Fields=ID*integer*NULL|TITLE*text**N/A\r\n");
  const auto session = f.factory->LoadSessionFromFile(file);
  EXPECT_EQ(session->TypeOptions().ConvertType, "XmlToTable");  // from the extension
  const auto& source = dynamic_cast<TXmlSourceOptions&>(session->SourceSet().SourceOptions());
  EXPECT_EQ(source.FileName(), xml);
  // RecordTag book becomes a data item with an empty parent: "|book".
  EXPECT_EQ(source.DataItem(), "|book");
  // With no Sublevel key the level is 1.
  EXPECT_EQ(source.Sublevel, 1);
  // The source is read on load, so its columns are already known.
  EXPECT_EQ(source.AllColumns().front(), "id");
  const auto& dest = dynamic_cast<TTableDestOptions&>(session->DestSet().DestOptions());
  EXPECT_EQ(dest.TableOptions().DestTable, "books");
  EXPECT_EQ(dest.FieldNames, std::vector<std::string>({"ID", "TITLE"}));
  // The three-part ID item gets the null marker NULL, the four-part TITLE item its N/A.
  EXPECT_EQ(dest.FieldNullIfs.Value("ID"), "NULL");
  EXPECT_EQ(dest.FieldNullIfs.Value("TITLE"), "N/A");

  f.dir.Write("in/a.xml", "<r><row><v>1</v></row></r>");
  // An older N To 1 file: the .xin extension gives XmlSetToTable, Ext=xml gives the filter *.xml,
  // and the folder is scanned on load.
  const std::string nTo1 = f.dir.Write("old.xin", "[Load]\r\nDataFolder=" + f.dir.Path("in") + "\r\nExt=xml\r\n"
                                                  "DataItem=<r>|<row>\r\nTable=books\r\n");
  const auto folderSession = f.factory->LoadSessionFromFile(nTo1);
  EXPECT_EQ(folderSession->TypeOptions().ConvertType, "XmlSetToTable");
  auto& set = dynamic_cast<TNItemSourceSetOptions&>(folderSession->SourceSet());
  EXPECT_EQ(dynamic_cast<TFolderChoiceOptions&>(set.ChoiceOptions()).Filter, "*.xml");
  EXPECT_EQ(folderSession->GetItemCount(), 1);
}

// A set of sources with a table each reads the column selection only when its section
// holds the "MapColumns" key: not for the text in another section or inside a value.
TEST(SessionFileTest, AnNToNSetReadsTheColumnsWhenItsSectionHoldsMapColumns) {
  SessionFixture f;
  f.dir.Write("in/a.xml", "<r><row><v>1</v><w>2</w></row></r>");
  const std::string common = "[Load]\r\nDataFolder=" + f.dir.Path("in") + "\r\nFilter=*.xml\r\n"
                             "DataItem=<r>|<row>\r\nSelectedColumnNames=w\r\n";
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {common + " mapcolumns = 0\r\n", {"w"}},
      {common + "Note=MapColumns=1\r\n[Other]\r\nMapColumns=1\r\n", {}},
  };
  for (const auto& [text, selected] : cases) {
    TNItemSourceSetOptions set(*f.factory, "Xml", "SetTypeNToN");
    set.LoadFromFile(f.dir.Write("set.xnn", text), "Load");
    EXPECT_EQ(set.SourceOptions().SelectedNames, selected) << text;
  }
}

TEST(SessionFileTest, ColumnsThatAreNoIntegersAreRefused) {
  SessionFixture f;
  const std::string file = f.dir.Write("bad.xif", "[Load]\r\nSourceFile=" + f.WriteBooksXml() +
                                                      "\r\nDataItem=<catalog>|<book>\r\nColumns=1| x1\r\n");
  try {
    f.factory->LoadSessionFromFile(file);
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.Message(), "'x1' is not a valid integer value");
  }
}

TEST(SessionFileTest, SavingTwiceKeepsOneBackupOfTheFirstSave) {
  SessionFixture f;
  const std::string file = f.dir.Path("s.xif");
  auto session = f.NewBooksSession();
  session->SaveToFile(file);
  const std::string first = f.dir.Read("s.xif");
  session->MiscOptions().ErrorsToAllow = 9;
  // The second save first copies the file as it stood, the first save, to s.xif.bak.
  session->SaveToFile(file);
  EXPECT_EQ(f.dir.Read("s.xif.bak"), first);
  int backups = 0;
  // Counts .bak files in the folder: exactly one after two saves.
  for (const auto& entry : fs::directory_iterator(f.dir.Path())) backups += entry.path().extension() == ".bak";
  EXPECT_EQ(backups, 1);
}

TEST(SessionFileTest, SectionIsDetectedInAnyCase) {
  testing::TempDir dir;
  // Any case of the section name comes back as Load.
  EXPECT_EQ(DetectSection(dir.Write("a.xif", "[LOAD]\r\n")), "Load");
  // With both [Convert] and [Export] present the result is Export; the line before the first
  // section is ignored.
  EXPECT_EQ(DetectSection(dir.Write("b.xif", "x\r\n[Convert]\r\n[Export]\r\n")), "Export");
  // An unknown section or a missing file gives an empty name.
  EXPECT_EQ(DetectSection(dir.Write("c.xif", "[Other]\r\n")), "");
  EXPECT_EQ(DetectSection(dir.Path("missing.xif")), "");
}

TEST(SessionFileTest, RecentListKeepsTenNewestFirst) {
  SessionFixture f;
  auto session = f.NewBooksSession();
  // Saving s0 to s10 fills the list past ten; saving s5 again moves it to the front instead of
  // adding it twice.
  for (int i = 0; i < 11; ++i) session->SaveToFile(f.dir.Path("s" + std::to_string(i) + ".xif"));
  session->SaveToFile(f.dir.Path("s5.xif"));
  const std::vector<std::string> items = session->RecentFiles().Items();
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(items[0], f.dir.Path("s5.xif"));
  EXPECT_EQ(items[1], f.dir.Path("s10.xif"));
  EXPECT_EQ(items[9], f.dir.Path("s1.xif"));  // s0 was pushed out
  EXPECT_EQ(session->RecentFiles().Key(), "Software\\Corvanti\\Pentravisor\\SessionList");
}

TEST(SessionFileTest, EmptyAndModifiedFollowTheFileAndItems) {
  SessionFixture f;
  auto session = f.NewBooksSession();
  EXPECT_FALSE(session->IsEmpty());  // a 1 To 1 session always has one item
  // A session never saved to a file counts as modified.
  EXPECT_TRUE(session->IsModified());
  // The caption joins the source file and the destination database and table with CRLF.
  EXPECT_EQ(session->GetCaption(), "From : " + f.dir.Path("books.xml") + "\r\nTo : DB: " + f.dir.Path("books.db") +
                                       ", Table: books");

  // The write creates the folder; the scan then finds no item in it, so the N To 1 session is
  // empty.
  f.dir.Write("empty/.keep", "");
  auto folderSession = f.factory->NewSession(TConvertTypeOptions::CreateFromTypeKey("XmlSetToTable"));
  auto& set = dynamic_cast<TNItemSourceSetOptions&>(folderSession->SourceSet());
  auto& choice = dynamic_cast<TFolderChoiceOptions&>(set.ChoiceOptions());
  choice.DataFolder = f.dir.Path("empty");
  choice.Scan();
  EXPECT_TRUE(folderSession->IsEmpty());
}

TEST(SaveDialogNameTest, BareNameGoesToTheDocumentsFolder) {
  testing::TempDir dir;
  // The documents folder is pointed into the temp folder and unset again below, so later tests see
  // the usual folder.
  setenv("XDG_DOCUMENTS_DIR", dir.Path("docs").c_str(), 1);
  // The name is trimmed, its inner space becomes "_", the extension is added, and the file goes
  // under the program's folder in documents.
  const TSessionFileNameCheck check = CheckSessionFileName("  my job ", "xif");
  EXPECT_EQ(check.error, "");
  EXPECT_EQ(check.fileName, dir.Path("docs/Pentravisor/my_job.xif"));
  EXPECT_FALSE(fs::exists(dir.Path("docs/Pentravisor/my_job.xif")));  // the trial file is gone
  unsetenv("XDG_DOCUMENTS_DIR");

  // A name of spaces only is refused before any file is tried.
  EXPECT_EQ(CheckSessionFileName("  ", "xif").error, "Please choose or enter the session file.");
  const TSessionFileNameCheck denied = CheckSessionFileName(dir.Path("no/such/folder/a.xif"), "xif");
  // A folder that does not exist makes the trial create fail; the error starts with the path and
  // ends with the advice, with the system's reason between.
  EXPECT_EQ(denied.error.rfind("Can not create Session file \"" + dir.Path("no/such/folder/a.xif") + "\": ", 0), 0u);
  EXPECT_TRUE(denied.error.ends_with(", please select another file."));
}

TEST(SessionFactoryTest, TypeComesFromSectionOrExtension) {
  SessionFixture f;
  // IsSessionFile matches the extension case-sensitively, while TypeKeyOfExtension ignores case
  // and takes the leading dot.
  EXPECT_TRUE(f.factory->IsSessionFile("a.xif"));
  EXPECT_FALSE(f.factory->IsSessionFile("a.XIF"));
  EXPECT_EQ(f.factory->TypeKeyOfExtension(".XIF"), "XmlToTable");

  // A .txt file with a Load section but no type keys: the source type stays empty, and the class
  // lookup for it fails.
  const std::string unknown = f.dir.Write("a.txt", "[Load]\r\n");
  try {
    f.factory->LoadSessionFromFile(unknown);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(),
              "TConvertSessionObjectFactory.GetSourceTypeClass Result Empty Error SourceType/ClassType: /SourceOptions");
  }
}

TEST(SessionFactoryTest, KindErrorsNameTheOperationAndType) {
  SessionFixture f;
  // XmlToTableSet is no known kind, so the factory builds neither its source set nor its item map.
  const auto invalid = TConvertTypeOptions::CreateFromTypeKey("XmlToTableSet");
  try {
    f.factory->NewSourceSetOptions(invalid);
    FAIL();
  } catch (const Error& e) {
    // The message carries TypeText, which ends with the empty store type.
    EXPECT_EQ(e.Message(), "TConvertSessionObjectFactory.NewSourceSetOptions Error ConvertTypeOptions: "
                           "ConvertType: XmlToTableSet, SourceType: Xml, DestType: TableSet, SourceStoreType: ");
  }
  EXPECT_THROW(f.factory->NewItemMapOptions(invalid), Error);
  try {
    // An unknown role fails with the TryGetValue message, unlike the empty source type above.
    f.factory->GetSourceTypeClass("Xml", "NoSuchRole");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(),
              "TConvertSessionObjectFactory.GetSourceTypeClass TryGetValue False Error SourceType/ClassType: Xml/NoSuchRole");
  }
  // The source type lookup ignores case.
  EXPECT_EQ(f.factory->GetSourceTypeClass("XML", "SourceOptions"), "XmlSourceOptions");
  try {
    // The role resolves to a class name, but no class of that name can be found, so creation
    // fails.
    f.factory->NewSourceTypeObject<TSourceOptions>("Xml", "SourceUIPackage");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "Can not find class type: UXmlSourceUIPackage.TXmlSourceUIPackage");
  }
}

// Comparing with the saved file reads that file only: the source is neither read nor
// downloaded again, and the recent list keeps its order.
TEST(SessionFileTest, IsModifiedReadsOnlyTheSessionFile) {
  SessionFixture f;
  auto first = f.NewBooksSession();
  // Any attempt to fetch this source would fail, which the comparison below must not make.
  first->SourceSet().SourceOptions().SetSourceParam("url", "http://127.0.0.1:9/books.xml");  // nothing listens
  first->SaveToFile(f.dir.Path("first.xif"));
  f.NewBooksSession()->SaveToFile(f.dir.Path("second.xif"));
  // The source file is removed too, so only the session file is left to read.
  fs::remove(f.dir.Path("books.xml"));
  // Saved and unchanged since, so not modified.
  EXPECT_FALSE(first->IsModified());
  first->MiscOptions().ErrorsToAllow = 7;
  EXPECT_TRUE(first->IsModified());
  // second.xif, saved last, stays first: IsModified did not reorder the recent list.
  EXPECT_EQ(f.NewBooksSession()->RecentFiles().Items(),
            (std::vector<std::string>{f.dir.Path("second.xif"), f.dir.Path("first.xif")}));
}

// A run works on a copy with its own connection while the window edits the original.
TEST(SessionFileTest, CopyForARunIsAValueOnItsOwnConnection) {
  SessionFixture f;
  auto session = f.NewBooksSession();
  session->SaveToFile(f.dir.Path("books.xif"));
  const std::string runDatabase = f.dir.Path("run.db");
  testing::RunSql(runDatabase, "create table books (ID INTEGER, TITLE TEXT, AUTHOR_NAME TEXT)");
  // A second SQLite connection, to run.db, serves as the run's own database.
  TDBObjectFactory runConnection("Sqlite");
  runConnection.GetLogon().LogonFromCommandLine({{"sqlite_database", runDatabase}});

  // The copy takes its destination connection from the given factory, yet compares equal to the
  // session and keeps its file name.
  const auto copy = session->CopyFor({.destDBFactory = &runConnection});
  EXPECT_TRUE(copy->IsSame(*session));
  EXPECT_EQ(copy->FileName(), session->FileName());
  // The description names run.db, so the copy works on the new connection.
  EXPECT_EQ(copy->GetDescription(), "From : " + f.dir.Path("books.xml") + "\r\nTo : DB: " + runDatabase + ", Table: books");

  dynamic_cast<TTableDestOptions&>(session->DestSet().DestOptions()).TableOptions().DestTable = "other";
  session->MiscOptions().ErrorsToAllow = 3;
  // Edits made to the original after copying do not reach the copy: it keeps table books and 0
  // allowed errors.
  EXPECT_EQ(copy->GetDestName(), "books");
  EXPECT_EQ(copy->MiscOptions().ErrorsToAllow, 0);
  // Only the one save is in the recent list; copying adds no entry.
  EXPECT_EQ(f.NewBooksSession()->RecentFiles().Items(), std::vector<std::string>{f.dir.Path("books.xif")});
}

}  // namespace
}  // namespace pentra
