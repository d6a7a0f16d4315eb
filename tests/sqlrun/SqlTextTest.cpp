// The decisions an SQL window takes from its text: substitution, query or script, record
// counting, retries and the texts it shows.
#include <gtest/gtest.h>

#include "sqlrun/CodeLanguage.h"
#include "sqlrun/DefinedValuesParser.h"
#include "sqlrun/EditableSelect.h"
#include "sqlrun/SqlRunRules.h"
#include "sqlrun/SqlRunTexts.h"

using namespace pentra;

// Substitute drops the DEFINE line from the text it returns and replaces both &&tbl with the
// value, and Values() still holds the definition afterwards.
TEST(DefinedValuesParser, DefineLineSubstitutesEveryOccurrenceAndIsNotRun) {
  TDefinedValuesParser parser;
  const std::string text = parser.Substitute("DEFINE tbl=orders\nselect * from &&tbl;\ndelete from &&tbl where 1=0;");
  EXPECT_EQ(text, "select * from orders;\ndelete from orders where 1=0;");
  EXPECT_EQ(parser.Values().Value("tbl"), "orders");
}

// Each row pairs an input with the exact text Substitute must return, and the row's trailing
// comment names the rule it pins down.
TEST(DefinedValuesParser, DefineForms) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"DEFINE a = 1 b= 2\nselect &&a, &&b", "select 1, 2"},                  // blanks around "=", several per line
      {"  DEFINE v=\"two words\"\nselect '&&v'", "select 'two words'"},       // quotes group words; && also in literals
      {"DEFINE x=1\nDEFINE x=2\nselect &&X", "select 2"},                     // later wins, names ignore case
      {"DEFINE t=a|b\nselect &&t &&missing", "select a|b &&missing"},         // unknown names stay
      {"DEFINE n=5\nselect &&n1, &&n", "select &&n1, 5"},                     // whole names only
      {"select 'DEFINE x=1' as d", "select 'DEFINE x=1' as d"},               // not at the line start
      {"DEFINEX y=1\nselect 1", "DEFINEX y=1\nselect 1"},                     // not the word DEFINE
      {"Define the term\nselect 1", "Define the term\nselect 1"},             // DEFINE in capitals only
      // Lines inside a string literal, a quoted name or a comment are text, not definitions.
      {"insert into g values ('Glossary:\nDEFINE the term.\nEnd')", "insert into g values ('Glossary:\nDEFINE the term.\nEnd')"},
      {"insert into g values ('it''s\nDEFINE x=1\n')", "insert into g values ('it''s\nDEFINE x=1\n')"},
      {"select 1 as \"a\nDEFINE b=2\"", "select 1 as \"a\nDEFINE b=2\""},
      {"/* notes\nDEFINE x=1 */ select 1", "/* notes\nDEFINE x=1 */ select 1"},
      {"-- note\nDEFINE x=1\nselect &&x", "-- note\nselect 1"},                // a line comment ends at its line
      {"select 'a';\nDEFINE x=1\nselect &&x", "select 'a';\nselect 1"},
  };
  // A fresh parser per case keeps one case's definitions out of the next, since a parser keeps in
  // Values() what it has read.
  for (const Case& c : cases) {
    TDefinedValuesParser parser;
    EXPECT_EQ(parser.Substitute(c.text), c.expected) << c.text;
  }
}

// Macros lists each single-& name once, in order of first appearance, so first comes once although
// it occurs twice. It skips &&dbl and the & inside 'x & y'.
TEST(DefinedValuesParser, SingleAmpersandMacros) {
  const std::string text = "select * from t where a = &first and b = &second and c = &first and d = &&dbl and e = 'x & y'";
  EXPECT_EQ(TDefinedValuesParser::Macros(text), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(TDefinedValuesParser::ReplaceMacros(text, {{"first", "1"}, {"second", "'b'"}}),
            "select * from t where a = 1 and b = 'b' and c = 1 and d = &&dbl and e = 'x & y'");
  // A macro with no value in the map is replaced by nothing: "select &v" becomes "select ".
  EXPECT_EQ(TDefinedValuesParser::ReplaceMacros("select &v", {}), "select ");
}

// An "&" inside a string literal, a quoted name or a comment is text: no prompt, no change.
TEST(DefinedValuesParser, AmpersandsOutsideTheSqlAreText) {
  const char* texts[] = {
      "insert into c values ('Smith&Sons'), ('r&d@example.com'), ('AT&T')",
      "select 1 as \"R&D\", 2 as [P&L], 3 as `Q&A`",
      "select 1 -- ask &nobody\n/* nor &this */",
      "select 'it''s &not a macro'",
  };
  for (const char* text : texts) {
    EXPECT_TRUE(TDefinedValuesParser::Macros(text).empty()) << text;
    // The map names words that follow an & in these texts (Sons, d, T, not), so any & wrongly
    // taken as a macro would change the text and fail the comparison.
    EXPECT_EQ(TDefinedValuesParser::ReplaceMacros(text, {{"Sons", "x"}, {"d", "x"}, {"T", "x"}, {"not", "x"}}), text);
  }
  // Quoted &a and &c are skipped while &b and &d around them are still found.
  EXPECT_EQ(TDefinedValuesParser::Macros("select '&a', &b, \"&c\", &d"), (std::vector<std::string>{"b", "d"}));
}

TEST(SqlRunRules, QueryOrScript) {
  EXPECT_EQ(ClassifySqlText("  SELECT 1"), TSqlTextKind::Query);
  EXPECT_EQ(ClassifySqlText("\npragma table_info('t')"), TSqlTextKind::Query);
  EXPECT_EQ(ClassifySqlText("selection"), TSqlTextKind::Script);
  EXPECT_EQ(ClassifySqlText("insert into t values (1)"), TSqlTextKind::Script);
  EXPECT_EQ(ClassifySqlText("with c as (select 1) select * from c"), TSqlTextKind::Script);
}

TEST(SqlRunRules, RecordCount) {
  EXPECT_TRUE(RecordCountAllowed("select * from t"));
  EXPECT_FALSE(RecordCountAllowed("  PRAGMA table_info(t)"));
  EXPECT_FALSE(RecordCountAllowed("select * from t PIVOT (x)"));
}

// Surrounding blanks in the message are ignored. Invalid expression asks to open again only while
// the third argument is false, and the 23000 and count(*) messages give WithoutCount only when the
// second argument is true. An unrelated message such as no such table fails even then.
TEST(SqlRunRules, QueryErrorRetries) {
  EXPECT_EQ(QueryErrorRetry(" Invalid expression ", false, false), TQueryRetry::OpenAgain);
  EXPECT_EQ(QueryErrorRetry("Invalid expression", false, true), TQueryRetry::Fail);
  EXPECT_EQ(QueryErrorRetry("23000 failed", true, false), TQueryRetry::WithoutCount);
  EXPECT_EQ(QueryErrorRetry("Cannot access field 'count(*)' as type Integer", true, false), TQueryRetry::WithoutCount);
  EXPECT_EQ(QueryErrorRetry("23000 failed", false, false), TQueryRetry::Fail);
  EXPECT_EQ(QueryErrorRetry("no such table: t", true, false), TQueryRetry::Fail);
}

// Text made only of blanks, semicolons and comments counts as blank, but a semicolon followed by a
// statement does not.
TEST(SqlRunRules, BlankTextAndCountStatement) {
  EXPECT_TRUE(IsBlankSql(" ;\n-- note\n/* more */ ;"));
  EXPECT_FALSE(IsBlankSql("; select 1"));
  EXPECT_EQ(CountSql("select * from t;  -- all\n"), "select count(*) from (select * from t)");
  // CountSql drops a leading block comment and trailing semicolons and comments, then wraps the
  // rest. A ';' or '--' inside a literal or a bracketed name stays in place.
  EXPECT_EQ(CountSql("/* lead */ select ';--' as x from [a;b]; ;"), "select count(*) from (select ';--' as x from [a;b])");
}

// Arguments are milliseconds shown as seconds with trailing zeros dropped: 1500 gives 1.5 and 12
// gives 0.012.
TEST(SqlRunTexts, StatusAndMemoTexts) {
  EXPECT_EQ(SecondsNumber(0), "0");
  EXPECT_EQ(SecondsNumber(1500), "1.5");
  EXPECT_EQ(SecondsNumber(12), "0.012");
  const int64_t count = 42;
  EXPECT_EQ(ResultStatusText(&count, 250), "42 record(s)  0.25 second(s)");
  // With no count, the status shows only the time.
  EXPECT_EQ(ResultStatusText(nullptr, 2000), "2 second(s)");
  EXPECT_EQ(ExecutingText(1000), "Executing... 1000 Affected");
  EXPECT_EQ(AffectedText(2500), "2500 Affected");
  EXPECT_EQ(SecondsLine(1250), "1.25 seconds. ");
  EXPECT_EQ(MacroPrompt("id"), "Enter value for \"id\"");
  EXPECT_EQ(SqlFileSavedText("/tmp/a.sql"), "Sql File \"/tmp/a.sql\" Saved");
}

// The extension is lowercased first, so .XML maps like .xml. The name "xml" has no dot and so no
// extension.
TEST(CodeLanguage, ByLowercasedExtension) {
  EXPECT_EQ(LanguageOfFile("/data/Orders.XML"), TCodeLanguage::Xml);
  EXPECT_EQ(LanguageOfFile("feed.json"), TCodeLanguage::JavaScript);
  EXPECT_EQ(LanguageOfFile("out.sql"), TCodeLanguage::Sql);
  EXPECT_EQ(LanguageOfFile("config.ini"), TCodeLanguage::Ini);
  EXPECT_EQ(LanguageOfFile("run.sh"), TCodeLanguage::Shell);
  EXPECT_EQ(LanguageOfFile("run.BAT"), TCodeLanguage::Shell);
  EXPECT_EQ(LanguageOfFile("notes.txt"), TCodeLanguage::None);
  EXPECT_EQ(LanguageOfFile("xml"), TCodeLanguage::None);
}

// The rowid is read after the query's own columns: a positional ORDER BY keeps its column.
TEST(EditableSelect, PlainSelectsFromOneTableReadTheRowIdLast) {
  struct Case {
    const char* text;
    const char* expected;  // nullptr: not editable
  } cases[] = {
      {"select * from orders", "select *, _rowid_ from orders"},
      {"  SELECT id, name FROM main.orders o WHERE id IN (select id from x, y) ORDER BY 2;",
       "  SELECT id, name, _rowid_ FROM main.orders o WHERE id IN (select id from x, y) ORDER BY 2;"},
      {"select (select count(*) from a, b) as n, x -- last\nfrom t", "select (select count(*) from a, b) as n, x, _rowid_ -- last\nfrom t"},
      {"select * from t order by 2, 1 limit 5, 10", "select *, _rowid_ from t order by 2, 1 limit 5, 10"},
      {"select distinct name from orders", nullptr},
      {"select * from orders, lines", nullptr},
      {"select * from orders o join lines l on l.id = o.id", nullptr},
      {"select name, count(*) from orders group by name", nullptr},
      {"select * from a union select * from b", nullptr},
      {"select * from (select * from orders)", nullptr},
      {"select * from json_each('[1]')", nullptr},
      {"select * from orders; delete from orders", nullptr},
      {"select 1", nullptr},
      {"pragma table_info(orders)", nullptr},
  };
  // Commas inside a subquery or in LIMIT 5, 10 are not taken as a second table, as the editable
  // rows show.
  for (const Case& c : cases) {
    // The named column goes after the last select column and ahead of a trailing line comment
    // before FROM.
    const std::optional<std::string> sql = SelectWithRowId(c.text, "_rowid_");
    if (c.expected)
      EXPECT_EQ(sql, std::string(c.expected)) << c.text;
    else
      EXPECT_FALSE(sql) << c.text << " -> " << sql.value_or("");
  }
}
