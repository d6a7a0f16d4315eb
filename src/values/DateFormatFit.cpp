/*
 * Collects a column's usable samples, tries each table format on all of them, and keeps the
 * formats that read every sample, together with the date each reads. Readings groups fits that
 * give identical date lists; more than one group makes the column ambiguous, and DisputedSamples
 * lists the samples the groups disagree on. DateFormatNote turns this into a warning: an ambiguity
 * note takes precedence, otherwise a note appears when a chosen table format misses some sample.
 */
#include "values/DateFormatFit.h"

#include <algorithm>
#include <optional>

#include "values/DateFormatDetector.h"
#include "values/DateLocaleTranslator.h"
#include "values/DateReading.h"
#include "values/ValueText.h"

namespace pentra {

namespace {

// At most this many disputed values are named in a note.
constexpr size_t kNamedValues = 3;

// The date the format reads the value as ("2021-04-03", "2021-04", or empty for a time);
// nothing when the value does not fit the format.
std::optional<std::string> ReadDate(const TDateFormatEntry& entry, const std::string& value,
                                    const TDateLocaleTranslator& translator) {
  // A per-thread buffer reused between calls avoids an allocation for each sample.
  thread_local std::string normalised;
  TDateFormatDetector::Normalise(value, normalised);
  const std::optional<TDateTime> date = ReadDateTime(entry, normalised, translator);
  return date ? std::optional<std::string>(IsoDateText(*date)) : std::nullopt;
}

bool Usable(std::string_view text) {
  const std::string_view trimmed = TrimView(text);
  // Blank or whitespace-only texts and "N/A" in any case are left out of the samples.
  return !trimmed.empty() && !EqualsIgnoringCase(trimmed, "N/A");
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    // Example: three names give "A, B and C", two give "A and B", one is left alone.
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

std::string AmbiguityNote(const TColumnDateFit& fit) {
  const std::vector<const TDateFormatFit*> readings = fit.Readings();
  std::vector<std::string> names;
  for (const TDateFormatFit* reading : readings) names.push_back(reading->Format);
  std::string note = "Ambiguous dates: the samples fit " + JoinNames(names) + ".";
  const std::vector<size_t> disputed = fit.DisputedSamples();
  // At most kNamedValues disputed samples get a line of their own; the rest are not listed.
  for (size_t i = 0; i < std::min(disputed.size(), kNamedValues); ++i) {
    const size_t sample = disputed[i];
    note += "\n" + fit.Samples[sample] + " reads as ";
    for (size_t r = 0; r < readings.size(); ++r) {
      if (r > 0) note += " or ";
      const std::string& date = readings[r]->Dates[sample];
      // An empty date string means the format reads the sample as a time only.
      note += (date.empty() ? std::string("a time") : date) + " (" + readings[r]->Format + ")";
    }
    note += ".";
  }
  return note + "\nCheck the format before the import.";
}

}  // namespace

std::vector<const TDateFormatFit*> TColumnDateFit::Readings() const {
  std::vector<const TDateFormatFit*> readings;
  for (const TDateFormatFit& fit : Fits) {
    // Formats whose date lists are equal read the samples alike and count as one reading; only the
    // first of them in table order is kept.
    const bool known = std::any_of(readings.begin(), readings.end(),
                                   [&](const TDateFormatFit* reading) { return reading->Dates == fit.Dates; });
    if (!known) readings.push_back(&fit);
  }
  return readings;
}

std::vector<size_t> TColumnDateFit::DisputedSamples() const {
  const std::vector<const TDateFormatFit*> readings = Readings();
  std::vector<size_t> disputed;
  for (size_t sample = 0; sample < Samples.size(); ++sample) {
    const bool differ = std::any_of(readings.begin(), readings.end(), [&](const TDateFormatFit* reading) {
      // Each reading is compared with the first; with a single reading, or none, no sample is
      // disputed and front is never reached.
      return reading->Dates[sample] != readings.front()->Dates[sample];
    });
    if (differ) disputed.push_back(sample);
  }
  return disputed;
}

bool TColumnDateFit::IsFitting(std::string_view format) const {
  return std::any_of(Fits.begin(), Fits.end(),
                     [&](const TDateFormatFit& fit) { return EqualsIgnoringCase(fit.Format, format); });
}

TColumnDateFit FitDateFormats(const TDateFormatDetector& detector, const TDateLocaleTranslator& translator,
                              const TSampleRows& rows, size_t column) {
  TColumnDateFit result;
  for (const std::vector<std::string>& row : rows) {
    // Rows too short to have the column are skipped, not counted as unusable.
    if (column < row.size() && Usable(row[column])) result.Samples.push_back(row[column]);
  }
  if (result.Samples.empty()) return result;
  for (const TDateFormatEntry& entry : detector.Formats()) {
    TDateFormatFit fit{entry.name, {}};
    for (const std::string& sample : result.Samples) {
      std::optional<std::string> date = ReadDate(entry, sample, translator);
      // The first sample a format does not read ends that format's attempt; only formats with a
      // date for every sample are kept.
      if (!date) break;
      fit.Dates.push_back(std::move(*date));
    }
    if (fit.Dates.size() == result.Samples.size()) result.Fits.push_back(std::move(fit));
  }
  return result;
}

std::string DateFormatNote(const TColumnDateFit& fit, std::string_view chosenFormat, const TDateFormatDetector& detector,
                           const TDateLocaleTranslator& translator) {
  // An ambiguous column gets the ambiguity note whatever format was chosen.
  if (fit.Ambiguous()) return AmbiguityNote(fit);
  const auto formats = detector.Formats();
  const auto entry = std::find_if(formats.begin(), formats.end(),
                                  [&](const TDateFormatEntry& e) { return EqualsIgnoringCase(e.name, chosenFormat); });
  // No note when the chosen name is not in the table, when there are no samples, or when the
  // chosen format reads them all.
  if (entry == formats.end() || fit.Samples.empty() || fit.IsFitting(chosenFormat)) return "";
  // The chosen table format is not among the fits, so the note names the first sample in row order
  // that it fails to read.
  const auto misfit = std::find_if(fit.Samples.begin(), fit.Samples.end(),
                                   [&](const std::string& sample) { return !ReadDate(*entry, sample, translator); });
  std::vector<std::string> names;
  for (const TDateFormatFit& other : fit.Fits) names.push_back(other.Format);
  // The result reads like "X does not fit F; the samples fit A and B." or, with no fits, says no
  // date format fits every sample.
  return *misfit + " does not fit " + entry->name + "; " +
         (names.empty() ? std::string("no date format fits every sample.") : "the samples fit " + JoinNames(names) + ".");
}

}  // namespace pentra
