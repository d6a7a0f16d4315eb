// Imports of real XML files into real SQLite tables: a TXmlReader and a TSqliteWriter wired
// directly, files in a temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "app/Error.h"
#include "XmlImportFixture.h"

namespace pentra {
namespace {

using namespace testing;

// The guarantees of commits, stops and limits hold for the document reader and the stream.
class XmlImportEitherReader : public ::testing::TestWithParam<bool> {};
// The parameter is passed to SetStreamed: false reads the whole document, true reads it as a
// stream.
INSTANTIATE_TEST_SUITE_P(DocumentOrStream, XmlImportEitherReader, ::testing::Bool());

TEST_P(XmlImportEitherReader, FirstCommitFollowsTheThousandthWrittenRow) {
  ImportFiles files;
  std::vector<Order> orders = Numbered(2500);
  // Ten rows fail the CHECK, at rows 6, 107, … 915, all within the first 1010 rows read.
  for (int i = 0; i < 10; ++i) orders[static_cast<size_t>(i * 101 + 5)].status = "bad";  // rows 6 .. 915
  files.WriteXml(orders);
  Import import(files.xml, files.db, "Append");
  import.reader.SetStreamed(GetParam());
  Observer observer(files.db);
  std::map<int, int> committedAt;
  import.converter.SetProgressHook([&] {
    const int row = import.reader.GetRecNo();
    // Commits come after every 1000 written rows. Because ten of the first 1010 rows read are
    // rejected, the 1000th written row is row 1010, and the 2000th is row 2010.
    if (row == 1009 || row == 1010 || row == 2009 || row == 2010) committedAt[row] = observer.Count();
  });
  import.Run();
  EXPECT_EQ(committedAt[1009], 0);
  EXPECT_EQ(committedAt[1010], 1000);
  EXPECT_EQ(committedAt[2009], 1000);
  EXPECT_EQ(committedAt[2010], 2000);
  EXPECT_EQ(observer.Count(), 2490);
  const TConvertStatus& status = import.converter.Status();
  EXPECT_EQ(status.SuccessRows, 2490);
  EXPECT_EQ(status.ErrorRows, 10);
  EXPECT_EQ(status.TotalRows, 2500);
  // Date, number and text columns arrive typed.
  EXPECT_EQ(observer.Query("select id, status, date, typeof(amount), amount from orders where id = 7"),
            "7|paid|2021-03-04 05:06:07|real|12.5");
  // The rejected rows are in the bad-row file, header first.
  const std::string bad = ReadFile(files.badFile);
  // The bad-row file starts with a UTF-8 byte-order mark.
  EXPECT_EQ(bad.substr(0, 3), "\xEF\xBB\xBF");
  std::istringstream lines(bad.substr(3));
  std::string line;
  std::getline(lines, line);
  // getline splits at LF and keeps the CR of each CRLF line end.
  EXPECT_EQ(line, "\"id\",\"status\",\"customer\",\"date\",\"amount\",\"note\"\r");
  std::getline(lines, line);
  // The rejected row keeps its source text: the amount stays "12.50".
  EXPECT_EQ(line, "\"6\",\"bad\",\"C6\",\"2021-03-04 05:06:07\",\"12.50\",\"ok\"\r");
  // Starts at 1 for the rejected row already read above, so the loop ends at 10, one line per
  // rejected row.
  int rest = 1;
  while (std::getline(lines, line)) ++rest;
  EXPECT_EQ(rest, 10);
}

TEST_P(XmlImportEitherReader, StoppedRunKeepsTheRowsWrittenSoFar) {
  ImportFiles files;
  files.WriteXml(Numbered(2500));
  Import import(files.xml, files.db, "Append");
  import.reader.SetStreamed(GetParam());
  import.converter.SetProgressHook([&] {
    // Stopping at row 1500 commits all 1500 rows, and since no row was rejected no bad-row file is
    // made.
    if (import.reader.GetRecNo() == 1500) import.converter.Stop();
  });
  import.Run();
  Observer observer(files.db);
  EXPECT_EQ(observer.Count(), 1500);
  EXPECT_FALSE(fs::exists(files.badFile));
}

TEST_P(XmlImportEitherReader, ErrorLimitStopsTheRunAndKeepsItsRows) {
  ImportFiles files;
  std::vector<Order> orders = Numbered(100);
  for (int row : {10, 20, 30, 40, 50}) orders[static_cast<size_t>(row - 1)].status = "bad";
  files.WriteXml(orders);
  // Three errors are allowed. The fourth bad row (row 40) goes over the limit and stops the run,
  // so row 50 is never read.
  Import import(files.xml, files.db, "Append", "", 3);
  import.reader.SetStreamed(GetParam());
  import.Run();
  EXPECT_EQ(import.converter.Status().Message, "Maxinum error count (3) exceeded. ");
  Observer observer(files.db);
  EXPECT_EQ(observer.Count(), 36);  // rows 1..40 without the four rejected ones
}

TEST(XmlImport, WriteModes) {
  struct Case {
    const char* mode;
    const char* key;
    const char* expected;  // id|status after importing ids 2 and 3 as "new"
  };
  // The table starts as 1|old and 2|old, and ids 2 and 3 are imported as "new". Replace empties
  // the table first, Update changes only id 2 because it already exists, and Upsert updates 2 and
  // inserts 3.
  for (const Case c : {Case{"Append", "", "1|old;2|old;2|new;3|new"}, Case{"Replace", "", "2|new;3|new"},
                       Case{"Update", "id", "1|old;2|new"}, Case{"Upsert", "id", "1|old;2|new;3|new"}}) {
    ImportFiles files;
    Observer observer(files.db);
    // The modes other than Append keep the id primary key.
    const bool unique = std::string(c.mode) != "Append";
    if (!unique) {  // Append into a table without a key, so the duplicate id shows
      observer.Exec("DROP TABLE orders");
      observer.Exec("CREATE TABLE orders (id INTEGER, status TEXT, customer TEXT, date DATETIME, amount DOUBLE, note TEXT)");
    }
    observer.Exec("INSERT INTO orders (id, status) VALUES (1, 'old'), (2, 'old')");
    std::vector<Order> orders = {Order{2, "new"}, Order{3, "new"}};
    files.WriteXml(orders);
    Import import(files.xml, files.db, c.mode, c.key);
    import.Run();
    EXPECT_EQ(observer.Query("select id, status from orders order by id, rowid"), c.expected) << c.mode;
  }
}

TEST(XmlImport, UpdateWithoutItsKeyAmongTheFieldsWritesNothing) {
  ImportFiles files;
  Observer observer(files.db);
  observer.Exec("INSERT INTO orders (id, status) VALUES (1, 'old')");
  files.WriteXml({Order{1, "new"}});
  // The key "code" is not among the fields, so Run throws before writing, and row 1 keeps "old".
  Import import(files.xml, files.db, "Update", "code");
  EXPECT_THROW(import.Run(), Error);
  EXPECT_EQ(observer.Query("select status from orders"), "old");
}

TEST(XmlImport, NullMarkersEmptyDatesAndNumbers) {
  ImportFiles files;
  // Row 1: the zero date and "N/A" become NULL, and "-none-" is not the marker "none", so it is
  // kept. Row 2: the empty date becomes NULL, "(7)" becomes -7.0 and "NONE" becomes NULL. Row 3:
  // the thousands separator is dropped, giving 1234.25.
  files.WriteXml({Order{1, "paid", "00-00-0000", "N/A", "-none-"}, Order{2, "paid", "", "(7)", "NONE"},
                  Order{3, "paid", "2020-02-29 23:59:59", "1,234.25", "x"}});
  Import import(files.xml, files.db, "Append");
  import.source.nullMarkers.SetValue("note", "none");
  import.Run();
  Observer observer(files.db);
  EXPECT_EQ(observer.Query("select id, quote(date), quote(amount), quote(note) from orders order by id"),
            "1|NULL|NULL|'-none-';2|NULL|-7.0|NULL;3|'2020-02-29 23:59:59'|1234.25|'x'");
}

TEST(XmlImport, BadRowFileFlattensLineBreaksAndDoublesQuotes) {
  ImportFiles files;
  // &quot; is decoded to a quote, which the bad-row file then doubles.
  files.WriteXml({Order{1, "bad", "", "1", "two\r\nlines &quot;quoted&quot;"}, Order{2}});
  Import import(files.xml, files.db, "Append");
  import.Run();
  // The row stays on one line: CR becomes a blank, LF goes.
  const std::string bad = ReadFile(files.badFile);
  // Either form is accepted: the text with CR LF read as it is (CR becomes a blank and LF goes),
  // or the text after XML line-end normalisation has turned the CR LF into a single LF.
  const bool asRead = bad.find("\"1\",\"bad\",\"C1\",\"\",\"1\",\"two lines \"\"quoted\"\"\"\r\n") != std::string::npos;
  const bool normalised = bad.find("\"1\",\"bad\",\"C1\",\"\",\"1\",\"twolines \"\"quoted\"\"\"\r\n") != std::string::npos;
  EXPECT_TRUE(asRead || normalised) << bad;
  // A later run without rejected rows leaves the earlier run's file as it was.
  files.WriteXml({Order{5}});
  Import again(files.xml, files.db, "Append");
  again.Run();
  EXPECT_EQ(ReadFile(files.badFile), bad);
}

TEST(XmlImport, BadRowsOfAReadOnlySourceFolderGoToTheDocumentsFolder) {
  Folder root;
  const std::string source = root.Path("source"), docs = root.Path("docs"), data = root.Path("data");
  for (const std::string& folder : {source, docs, data}) fs::create_directory(folder);
  fs::permissions(root.Path(""), fs::perms::all);
  fs::permissions(docs, fs::perms::all);
  fs::permissions(data, fs::perms::all);
  const std::string xml = source + "/orders.xml", db = data + "/orders.db";
  std::ofstream(xml) << OrdersXml({Order{1, "bad"}, Order{2}});
  {
    TSqliteConnection connection;
    connection.SetDatabase(db);
    connection.SetSpecificOption("ForceCreateDatabase", "True");
    connection.Open();
    connection.ExecSql(kCreateOrders);
  }
  fs::permissions(db, fs::perms::all);
  // The source folder is made read-only, so the bad-row file cannot go next to the XML file.
  fs::permissions(source, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  ::setenv("XDG_DOCUMENTS_DIR", docs.c_str(), 1);
  // The superuser writes into any folder: the import runs as an ordinary user.
  const uid_t user = ::geteuid();
  if (user == 0) {
    ASSERT_EQ(::seteuid(65534), 0);
  }
  {
    // The block ends the Import, and its connection, while still running as the ordinary user.
    Import import(xml, db, "Append");
    import.Run();
  }
  if (user == 0) {
    ASSERT_EQ(::seteuid(0), 0);
  }
  ::unsetenv("XDG_DOCUMENTS_DIR");
  EXPECT_FALSE(fs::exists(source + "/orders_bad.txt"));
  // The bad-row file goes into a subfolder of the folder named by XDG_DOCUMENTS_DIR.
  const std::string bad = ReadFile(docs + "/Pentravisor/orders_bad.txt");
  EXPECT_NE(bad.find("\"1\",\"bad\""), std::string::npos) << bad;
}

// ---- the streaming reader ------------------------------------------------------------------

// The rows of a file through either reader, into a table of its columns as text.
std::string ImportedTable(const std::string& xml, const std::string& db, const std::string& table,
                          const std::string& recordPath, int sublevel, const std::string& recordOn, bool streamed) {
  // Both readers' tables go into the same database file, under different table names.
  TSqliteConnection connection;
  connection.SetDatabase(db);
  connection.SetSpecificOption("ForceCreateDatabase", "True");
  connection.Open();
  TXmlReader reader;
  reader.SetFileName(xml);
  reader.SetRecordPath(recordPath);
  reader.SetSublevel(sublevel);
  reader.SetRecordOnPath(recordOn);
  reader.SetStreamed(streamed);
  // The reader is opened once only to learn its field names, which become the table's TEXT
  // columns, and it is closed again before the converter runs.
  reader.Open();
  std::string create = "CREATE TABLE " + table + " (";
  for (int i = 0; i < reader.GetFieldCount(); ++i) create += (i ? ", \"" : "\"") + reader.GetFieldName(i) + "\" TEXT";
  connection.ExecSql(create + ")");
  reader.Close();
  TSqliteWriter writer;
  writer.SetPlanSource(testing::PlanSourceOfTable(connection, table));
  writer.SetConnection(&connection);
  TDirectConvertItem item(reader, writer, 0);
  TGridDataConverter converter;
  converter.SetConvertItem(&item);
  converter.Convert();
  Observer observer(db);
  return observer.Query("select * from " + table + " order by rowid");
}

std::string Utf16WithMark(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  // Writes the mark FF FE, then each UTF-16 unit with its low byte first.
  for (char16_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  return bytes;
}

TEST(XmlImport, FilesUsersBringGiveTheSameTableThroughEitherReader) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* recordPath;
    int sublevel;
    const char* recordOn;
  };
  // These cases cover a UTF-16 file with a mark, a single-byte code page, raw ampersands that are
  // not well-formed XML, and one row per sub-record (sublevel 2 with "lines/line"), including an
  // order with no lines.
  const std::vector<Case> cases = {
      {"UTF-16 with a byte-order mark",
       Utf16WithMark(u"<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n<people>\r\n <person id=\"1\"><name>Zo\u00EB "
                     u"M\u00FCller</name><city>K\u00F8benhavn</city></person>\r\n <person id=\"2\"><name>\u0160imon"
                     u"</name></person>\r\n</people>\r\n"),
       "<people>|<person>", 1, ""},
      {"windows-1250",
       "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<firmy><firma ico=\"1\"><nazev>\x8Akoda \x9E\xE1k</nazev>"
       "<mesto>Plze\xF2</mesto></firma><firma ico=\"2\"><nazev>\xC8" "esk\xE1 po\x9Aa</nazev></firma></firmy>",
       "<firmy>|<firma>", 1, ""},
      {"a raw ampersand",
       "<list><row><name>Smith & Sons</name><note>A&B; &amp; C &#65;</note></row><row><name>R&D</name></row></list>",
       "<list>|<row>", 1, ""},
      {"rows on sub-records",
       "<orders><order id=\"1\"><customer>Ann</customer><lines><line><sku>A</sku><qty>2</qty></line><line><sku>B"
       "</sku><qty>5</qty></line></lines></order><order id=\"2\"><customer>Bob</customer><lines><line><sku>C</sku>"
       "<qty>1</qty></line></lines></order><order id=\"3\"><customer>Cy</customer></order></orders>",
       "<orders>|<order>", 2, "lines/line"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    const std::string xml = folder.Path("source" + std::to_string(++n) + ".xml");
    std::ofstream(xml, std::ios::binary) << c.bytes;
    const std::string db = folder.Path("tables.db");
    const std::string fromDocument = ImportedTable(xml, db, "document", c.recordPath, c.sublevel, c.recordOn, false);
    const std::string fromStream = ImportedTable(xml, db, "stream", c.recordPath, c.sublevel, c.recordOn, true);
    // A non-empty result ensures the equality below does not pass on two empty tables.
    EXPECT_FALSE(fromDocument.empty());
    EXPECT_EQ(fromStream, fromDocument);
  }
}

TEST(XmlImport, StreamedFileThatChangesDuringTheRunFailsThereAndKeepsTheRowsBefore) {
  ImportFiles files;
  const std::string whole = OrdersXml(Numbered(20000));
  files.WriteXml(Numbered(20000));
  Import import(files.xml, files.db, "Append");
  import.reader.SetStreamed(true, {64, 4096});  // read as needed, a few batches ahead
  import.converter.SetProgressHook([&] {
    if (import.reader.GetRecNo() == 10)
      std::ofstream(files.xml, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 4);
  });
  std::string readError;
  import.converter.Status().OnError = [&](TConvertStatus& s) {
    if (readError.empty()) readError = s.ErrorText;
  };
  import.Run();
  const TConvertStatus& status = import.converter.Status();
  // The read failure counts as one error row.
  EXPECT_EQ(status.ErrorRows, 1);
  EXPECT_NE(readError.find("changed while it was read"), std::string::npos) << readError;
  Observer observer(files.db);
  EXPECT_EQ(observer.Count(), status.SuccessRows);
  EXPECT_GE(status.SuccessRows, 10);
  EXPECT_LT(status.SuccessRows, 20000);
  // The largest id equals the count, so the committed rows are exactly the ids 1 to n, read before
  // the change.
  EXPECT_EQ(observer.Query("select max(id) from orders"), std::to_string(status.SuccessRows));
}

}  // namespace
}  // namespace pentra
