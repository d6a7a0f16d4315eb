#include <gtest/gtest.h>

#include "TestLocales.h"
#include "values/DateFormatFit.h"
#include "values/SqliteDateFormatParser.h"

namespace pentra {
namespace {

using testing::EnglishFacts;
using testing::ScopedLocaleFacts;
using Names = std::vector<std::string>;

// Sample rows of two columns: the given texts in column 1, a constant in column 0.
TSampleRows Column1(std::initializer_list<const char*> texts) {
  TSampleRows rows;
  for (const char* text : texts) rows.push_back({"x", text});
  return rows;
}

class DateFormatFit : public ::testing::Test {
protected:
  TColumnDateFit Fit(const TSampleRows& rows) { return FitDateFormats(parser_.Detector(), parser_.Translator(), rows, 1); }
  std::string Note(const TSampleRows& rows, const std::string& chosen) {
    return DateFormatNote(Fit(rows), chosen, parser_.Detector(), parser_.Translator());
  }
  static Names ReadingNames(const TColumnDateFit& fit) {
    Names names;
    for (const TDateFormatFit* reading : fit.Readings()) names.push_back(reading->Format);
    return names;
  }

  ScopedLocaleFacts english_{EnglishFacts()};
  TSqliteDateFormatParser parser_;
};

TEST_F(DateFormatFit, FindsTheDifferentReadingsOfAColumn) {
  struct Case {
    TSampleRows rows;
    Names readings;  // the first format of each different reading
    bool ambiguous;
  };
  const Case cases[] = {
      // Day and month can be swapped in every value.
      {Column1({"03/04/2021", "05/06/2021"}), {"mm/dd/yyyy", "dd/mm/yyyy"}, true},
      // A day above 12 decides; so does a month above 12 the other way.
      {Column1({"03/04/2021", "13/04/2021"}), {"dd/mm/yyyy"}, false},
      {Column1({"04/13/2021", "03/04/2021"}), {"mm/dd/yyyy"}, false},
      // Both formats fit, but they read every value as the same date.
      {Column1({"04/04/2021", "12/12/2020"}), {"mm/dd/yyyy"}, false},
      // Six digits: a year, month and day, or a year and month.
      {Column1({"200102"}), {"yymmdd", "yyyymm"}, true},
      // Other patterns that match the common time stamp read the same date.
      {Column1({"2024-02-04 09:07:00", " 2024-03-07 10:14:00 "}), {"yyyy-mm-dd hh24:mi:ss"}, false},
      {Column1({"01-Jan-20", "", "n/a", "15-Mar-21"}), {"dd-mon-yy"}, false},
      // No calendar date: the 31st of February fits no format.
      {Column1({"31/02/2021"}), {}, false},
      {Column1({"", "N/A"}), {}, false},
      {{}, {}, false},
  };
  for (const Case& c : cases) {
    const TColumnDateFit fit = Fit(c.rows);
    EXPECT_EQ(ReadingNames(fit), c.readings) << (c.rows.empty() ? "" : c.rows.front()[1]);
    EXPECT_EQ(fit.Ambiguous(), c.ambiguous) << (c.rows.empty() ? "" : c.rows.front()[1]);
  }
}

TEST_F(DateFormatFit, NamesTheValuesTheReadingsDisagreeOn) {
  const TColumnDateFit fit = Fit(Column1({"03/04/2021", "05/05/2021", "", "07/08/2021"}));
  EXPECT_EQ(fit.Samples, (Names{"03/04/2021", "05/05/2021", "07/08/2021"}));
  EXPECT_EQ(fit.DisputedSamples(), (std::vector<size_t>{0, 2}));
  EXPECT_EQ(fit.Fits[0].Dates, (Names{"2021-03-04", "2021-05-05", "2021-07-08"}));
}

TEST_F(DateFormatFit, NoteWarnsOfAmbiguityWhateverFormatIsChosen) {
  const std::string expected =
      "Ambiguous dates: the samples fit mm/dd/yyyy and dd/mm/yyyy.\n"
      "03/04/2021 reads as 2021-03-04 (mm/dd/yyyy) or 2021-04-03 (dd/mm/yyyy).\n"
      "Check the format before the import.";
  for (const char* chosen : {"mm/dd/yyyy", "dd/mm/yyyy", "Auto Detect"})
    EXPECT_EQ(Note(Column1({"03/04/2021", "05/05/2021"}), chosen), expected);
}

TEST_F(DateFormatFit, NoteNamesASampleTheChosenFormatDoesNotFit) {
  // A format chosen by hand that the first sample does not fit.
  const TSampleRows rows = Column1({"13/02/2020", "01/02/2020"});
  EXPECT_EQ(parser_.DetectAutoFormat(rows, 1), "dd/mm/yyyy");
  EXPECT_EQ(Note(rows, "mm/dd/yyyy"), "13/02/2020 does not fit mm/dd/yyyy; the samples fit dd/mm/yyyy.");
  EXPECT_EQ(Note(Column1({"2020-01-02", "hello"}), "yyyy-mm-dd"), "hello does not fit yyyy-mm-dd; no date format fits every sample.");
}

TEST_F(DateFormatFit, NoteIsEmptyWhenTheChoiceIsSafe) {
  EXPECT_EQ(Note(Column1({"13/02/2020", "01/02/2020"}), "dd/mm/yyyy"), "");
  EXPECT_EQ(Note(Column1({"2020-01-02"}), "Auto Detect"), "");
  EXPECT_EQ(Note(Column1({"2020-01-02"}), ""), "");
  EXPECT_EQ(Note(Column1({"", "n/a"}), "yyyy-mm-dd"), "");
}

}  // namespace
}  // namespace pentra
