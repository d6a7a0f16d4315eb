/*
 * Builds two lists of folded words, months and day halves, from built-in names and the system's
 * locale facts. Lookups compare a folded word with each entry in list order. Folding lower-cases
 * ASCII and the two-byte UTF-8 forms of Latin-1's accented capitals, so "MÄRZ" and "märz" compare
 * equal.
 */
#include "values/DateLocaleTranslator.h"

#include "app/LocaleFacts.h"
#include "values/ValueText.h"

namespace pentra {

namespace {

// The names and abbreviations of each month, January first, in the languages read besides
// the system's own; a month may have several words in one language.
constexpr std::string_view kMonthWords[12][16] = {
    {"january", "jan", "januar", "jänner", "janvier", "janv", "enero", "ene", "gennaio", "gen"},
    {"february", "feb", "februar", "février", "fevrier", "févr", "fevr", "fév", "fev", "febrero", "febbraio"},
    {"march", "mar", "märz", "maerz", "mär", "mrz", "mars", "marzo"},
    {"april", "apr", "avril", "avr", "abril", "abr", "aprile"},
    {"may", "mai", "mayo", "maggio", "mag"},
    {"june", "jun", "juni", "juin", "junio", "giugno", "giu"},
    {"july", "jul", "juli", "juillet", "juil", "julio", "luglio", "lug"},
    {"august", "aug", "août", "aout", "agosto", "ago"},
    {"september", "sep", "sept", "septembre", "septiembre", "setiembre", "settembre", "set"},
    {"october", "oct", "oktober", "okt", "octobre", "octubre", "ottobre", "ott"},
    {"november", "nov", "novembre", "noviembre"},
    {"december", "dec", "dezember", "dez", "décembre", "decembre", "déc", "diciembre", "dic", "dicembre"},
};

constexpr std::string_view kMorningWords[] = {"am", "a.m."};
constexpr std::string_view kAfternoonWords[] = {"pm", "p.m."};

// Lower case for comparing words: ASCII letters, and the capitals of Latin-1's accented
// letters written in UTF-8 ("É" is C3 89, "é" C3 A9).
std::string Fold(std::string_view word) {
  std::string folded;
  AppendLower(folded, word);
  // Each byte pair is checked, so a C3 lead byte anywhere in the text moves a following byte in
  // 0x80 to 0x9E up by 0x20 to its lower-case form. The pair C3 97 is left as it is.
  for (size_t i = 0; i + 1 < folded.size(); ++i) {
    const auto next = static_cast<unsigned char>(folded[i + 1]);
    if (static_cast<unsigned char>(folded[i]) == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97)
      folded[i + 1] = static_cast<char>(next + 0x20);
  }
  return folded;
}

std::string WithoutClosingStop(std::string_view word) {
  std::string folded = Fold(word);
  // A lone "." is kept, so it never folds to an empty word: "déc." gives "déc", while "." stays
  // ".".
  if (folded.size() > 1 && folded.back() == '.') folded.pop_back();
  return folded;
}

}  // namespace

TDateLocaleTranslator::TDateLocaleTranslator() : TDateLocaleTranslator(GetLocaleFacts()) {}

TDateLocaleTranslator::TDateLocaleTranslator(const LocaleFacts& facts) {
  for (int month = 0; month < 12; ++month) {
    // Each row is padded with empty views up to its 16 slots; those are skipped.
    for (std::string_view word : kMonthWords[month])
      if (!word.empty()) months_.push_back({Fold(word), month + 1});
    // The regional short and long names come after the built-in words of the same month, without
    // their closing full stop; empty ones are left out.
    for (const std::string& word : {facts.shortMonthNames[month], facts.longMonthNames[month]})
      if (!word.empty()) months_.push_back({WithoutClosingStop(word), month + 1});
  }
  for (std::string_view word : kMorningWords) dayHalves_.push_back({Fold(word), 0});
  for (std::string_view word : kAfternoonWords) dayHalves_.push_back({Fold(word), 1});
  // Regional AM/PM words are folded but keep any full stop, like the built-in "a.m.".
  if (!facts.amWord.empty()) dayHalves_.push_back({Fold(facts.amWord), 0});
  if (!facts.pmWord.empty()) dayHalves_.push_back({Fold(facts.pmWord), 1});
}

std::optional<int> TDateLocaleTranslator::MonthNumber(std::string_view word) const {
  const std::string folded = WithoutClosingStop(word);
  // The first entry with the same folded text wins.
  for (const TWord& month : months_)
    if (month.folded == folded) return month.value;
  return std::nullopt;
}

std::optional<bool> TDateLocaleTranslator::IsAfternoon(std::string_view word) const {
  // Unlike MonthNumber, no closing full stop is removed, so "p.m." matches in full, while "p.m"
  // matches none of the built-in words.
  const std::string folded = Fold(word);
  for (const TWord& half : dayHalves_)
    if (half.folded == folded) return half.value == 1;
  return std::nullopt;
}

}  // namespace pentra
