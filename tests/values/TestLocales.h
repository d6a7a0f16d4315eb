#pragma once
// Fixed locale facts for the tests, so that no test depends on the machine's locales.
#include "app/LocaleFacts.h"

namespace pentra::testing {

inline LocaleFacts EnglishFacts() { return LocaleFacts{}; }

inline LocaleFacts EnglishFactsWithDecimalComma() {
  LocaleFacts facts;
  facts.decimalSeparator = ",";
  facts.thousandSeparator = ".";
  return facts;
}

inline LocaleFacts GermanFacts() {
  LocaleFacts facts;
  facts.decimalSeparator = ",";
  facts.thousandSeparator = ".";
  facts.shortMonthNames = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                           "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
  facts.longMonthNames = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                          "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
  facts.amWord = "vorm.";
  facts.pmWord = "nachm.";
  facts.languageName = "German (Germany)";
  return facts;
}

// Installs the given facts for the lifetime of the object, English ones afterwards.
class ScopedLocaleFacts {
public:
  explicit ScopedLocaleFacts(const LocaleFacts& facts) { SetLocaleFacts(facts); }
  ~ScopedLocaleFacts() { SetLocaleFacts(EnglishFacts()); }
  ScopedLocaleFacts(const ScopedLocaleFacts&) = delete;
  ScopedLocaleFacts& operator=(const ScopedLocaleFacts&) = delete;
};

}  // namespace pentra::testing
