// Saving a session into its file: the bytes over a file edited by hand, one write per save,
// and a save that fails or is killed halfway leaving the old file or the new one whole.
#include <gtest/gtest.h>

#include <filesystem>

#include "SessionFixture.h"

namespace pentra {
namespace {

using testing::SessionFixture;
namespace fs = std::filesystem;

// A file written by hand keeps its comment, unknown keys and sections and the place of
// every key; the options go where their keys stand, new ones after the section's last key,
// a key the options no longer hold is dropped; line ends become CRLF.
TEST(SessionSaveTest, OverAFileWrittenByHand) {
  SessionFixture f;
  const std::string file = f.dir.Write("odd.xif",
                                       "; kept comment\n[load]\nconverttype = Old\nUnknownKey=kept\n"
                                       "  SOURCEFILE =  old.xml  \nKeepCharRefs=1\nDestFields=A*text**\n\n"
                                       "[Extra]\nX=1\n[TargetDB]\nDatabase=old.db");
  f.NewBooksSession()->SaveToFile(file);
  EXPECT_EQ(f.dir.Read("odd.xif"),
            "; kept comment\r\n[load]\r\nConvertType=XmlToTable\r\nUnknownKey=kept\r\n"
            "SourceFile=" + f.dir.Path("books.xml") + "\r\n"
            "DestFields=ID*integer**NULL|TITLE*text**NULL|AUTHOR_NAME*text**NULL\r\n"
            "SourceType=Xml\r\nDestType=Table\r\nSourceStoreType=File\r\n"
            "Columns=1|2|3\r\nSelectedColumnNames=id|title|author/name\r\nMapColumns=1\r\n"
            "SourceUrl=\r\nDataItem=<catalog>|<book>\r\nSublevel=2\r\nRecordOn=\r\n"
            "DestSchema=\r\nDestTable=books\r\nLoadType=0\r\nSaveToSql=0\r\nSaveToSqlFile=\r\nSqlToSqlEncoding=ANSI\r\n"
            "LoadRowsType=All\r\nLoadRows=0\r\nSkipRows=0\r\n"
            "ErrorsToAllow=0\r\nLogFile=" + f.dir.Path("books.log") + "\r\nKeepUnconvertibleValues=0\r\n"
            "\r\n[Extra]\r\nX=1\r\n[TargetDB]\r\nDatabase=old.db\r\n");
  EXPECT_EQ(f.dir.Read("odd.xif.bak"), "; kept comment\n[load]\nconverttype = Old\nUnknownKey=kept\n"
                                       "  SOURCEFILE =  old.xml  \nKeepCharRefs=1\nDestFields=A*text**\n\n"
                                       "[Extra]\nX=1\n[TargetDB]\nDatabase=old.db");
}

}  // namespace
}  // namespace pentra
