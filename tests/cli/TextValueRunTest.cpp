// The texts real feeds hold, imported by the program and read back from the table: character
// references, text split by markup (a child element's text joined unless the record maps the
// child: it has a column at the sublevel), line ends, windows-1252 bytes under an ISO-8859-1 label;
// and the session option that keeps character references as written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CliFixture.h"

namespace pentra::testing {
namespace {

struct TTextCase {
  const char* what;
  const char* record;   // the item's attributes and content
  const char* decoded;  // a|v|v/b as stored
  const char* kept;     // the same with KeepCharRefs=1
};

// The first record gives the columns; the mixed record among the first ten adds v/b.
const TTextCase kCases[] = {
    {"columns", "a=\"first\"><v>first</v>", "first|first|", "first|first|"},
    {"decimal reference", "><v>caf&#233;</v>", "|caf\u00e9|", "|caf&#233;|"},
    {"reference beyond U+FFFF", "><v>&#x1F600;</v>", "|\U0001F600|", "|&#x1F600;|"},
    {"quotation mark", "><v>it&#8217;s</v>", "|it\u2019s|", "|it&#8217;s|"},
    {"line feed in an attribute", "a=\"l1&#10;l2\"><v>x</v>", "l1\nl2|x|", "l1&#10;l2|x|"},
    {"reference to no character", "><v>a&#0;b</v>", "|a\uFFFDb|", "|a&#0;b|"},
    // an element that holds text and a child the record also maps: its own text runs, the
    // child's text in the child's column
    {"mixed content", "><v>Great <b>deal</b> today</v>", "|Great  today|deal", "|Great  today|deal"},
    // a child below the sublevel has no column: the element's value is all the text within it
    {"a child not mapped", "><v><b>Great <i>deal</i> today</b></v>", "||Great deal today", "||Great deal today"},
    {"two levels, the child mapped", "><v>a <b>b <i>c</i> d</b> e</v>", "|a  e|b c d", "|a  e|b c d"},
    {"CDATA and a reference in a child not mapped", "><v><b>x <i><![CDATA[<y>]]> caf&#233;</i> z</b></v>",
     "||x <y> caf\u00e9 z", "||x <y> caf&#233; z"},
    {"comment inside", "><v>abc<!--c-->def</v>", "|abcdef|", "|abcdef|"},
    {"text and CDATA", "><v>Price: <![CDATA[<5]]></v>", "|Price: <5|", "|Price: <5|"},
    {"adjacent CDATA", "><v><![CDATA[a]]]]><![CDATA[>b]]></v>", "|a]]>b|", "|a]]>b|"},
    {"line feed", "><v>one\ntwo\r\nthree</v>", "|one\ntwo\nthree|", "|one\ntwo\nthree|"},
    {"windows-1252 bytes", "><v>\x80 5 \x96 \x93q\x94</v>", "|\u20ac 5 \u2013 \u201cq\u201d|",
     "|\u20ac 5 \u2013 \u201cq\u201d|"},
};

class TextValueRunTest : public CliFixture {
protected:
  std::vector<std::string> Import(const std::string& name, const std::string& extraKeys) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<feed>\n";
    for (size_t i = 0; i < std::size(kCases); ++i)
      xml += "<item id=\"" + std::to_string(i + 1) + "\" " + kCases[i].record + "</item>\n";
    const std::string feed = Write(name + ".xml", xml + "</feed>\n");
    const std::string database = name + ".db";
    Sql(database, "create table items (ID INTEGER, A TEXT, V TEXT, V_B TEXT)");
    const std::string session =
        Write(name + ".xif", "[Load]\r\nConvertType=XmlToTable\r\nSourceType=Xml\r\nDestType=Table\r\n"
                             "SourceFile=" + feed + "\r\nDataItem=<feed>|<item>\r\nSublevel=2\r\n" + extraKeys +
                             "Columns=1|2|3|4\r\nSelectedColumnNames=id|a|v|v/b\r\nMapColumns=1\r\n"
                             "DestTable=items\r\nLoadType=0\r\n"
                             "DestFields=ID*INTEGER**|A*TEXT**|V*TEXT**|V_B*TEXT**\r\n" +
                             TargetDB(Path(database)));
    run = Run({"session=" + session, "logfile=" + name + ".log"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    return Rows(database, "select ifnull(A, ''), ifnull(V, ''), ifnull(V_B, '') from items order by ID");
  }
  CliResult run;
};

TEST_F(TextValueRunTest, EachTextIsStoredAsTheFeedMeansIt) {
  const std::vector<std::string> rows = Import("decoded", "");
  ASSERT_EQ(rows.size(), std::size(kCases));
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], kCases[i].decoded) << kCases[i].what;
  EXPECT_THAT(LogMessages("decoded.log"),
              ::testing::Contains(::testing::HasSubstr("invalid character reference at pos")));
}

TEST_F(TextValueRunTest, ASessionCanKeepCharacterReferencesAsWritten) {
  const std::vector<std::string> rows = Import("kept", "KeepCharRefs=1\r\n");
  ASSERT_EQ(rows.size(), std::size(kCases));
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], kCases[i].kept) << kCases[i].what;
}

}  // namespace
}  // namespace pentra::testing
