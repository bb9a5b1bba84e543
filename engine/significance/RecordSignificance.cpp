/*
 * Gives a record's scores their λ, K and cell count. TailOfRecord counts the letters and cells of
 * the pieces, asks BackgroundTail for the scoring's tail on background letters, then lets
 * AdjustedTail shift it to the letters found. BackgroundTail looks in the calibration table first
 * and fits random records only for a scoring not found there. Those fits live in a map shared by
 * all threads under one mutex.
 */
#include "RecordSignificance.h"

#include <array>
#include <map>
#include <mutex>
#include <utility>

#include "CalibrationTable.h"
#include "TailFit.h"

namespace mirel {
namespace {

// Turns a table row into full settings, so that ResolveScoring treats it just as it treats a
// user's. The matrix name must be a built-in one, since the lookup is dereferenced unchecked.
AnalysisSettings SettingsOf(const CalibratedScoring& entry) {
  AnalysisSettings settings;
  settings.m_nGranularity = entry.granularity;
  settings.m_nMatch = entry.match;
  settings.m_nMismatch = entry.mismatch;
  settings.m_nIndel = entry.indel;
  settings.m_nIndelUp = entry.indel;
  if (!entry.matrix.empty()) {
    settings.m_strDataType = DataTypeName(DataType::Protein);
    settings.m_strMatrixName = std::string(entry.matrix);
    settings.m_nMatrix = *FindBuiltinMatrix(entry.matrix);
  }
  return settings;
}

// Random records for a scoring that the table does not hold: enough for λ
// within about a tenth, in a few seconds.
FitPlan QuickPlan(bool nucleotide) {
  // Six records of 50,000 nucleotides, or sixteen of 1,000 amino acids; the fixed seed 1 gives the
  // same letters in every run.
  if (nucleotide) return {{50000}, 6, 1};
  return {{1000}, 16, 1};
}

}  // namespace

TailParameters BackgroundTail(const AnalysisSettings& settings, std::int32_t maxPeriod, double cells) {
  const std::vector<std::int32_t> key = ScoringKey(ResolveScoring(settings));
  for (const CalibratedScoring& entry : CalibrationTable()) {
    const AnalysisSettings tabulated = SettingsOf(entry);
    // The data type is compared besides the key because it decides which background letters the
    // tail belongs to.
    if (tabulated.IsNucleotide() == settings.IsNucleotide() && ScoringKey(ResolveScoring(tabulated)) == key)
      return TailForCells(entry.FittedSizes(), cells);
  }
  static std::mutex guard;
  static std::map<std::pair<std::vector<std::int32_t>, std::int32_t>, TailParameters> fitted;
  // Held through the fit as well, so two threads wanting the same scoring don't both spend seconds
  // on it; the second waits and finds the result. Table matches return before the lock.
  const std::lock_guard lock(guard);
  const auto known = fitted.find({key, maxPeriod});
  if (known != fitted.end()) return known->second;
  const TailParameters tail =
      FitTail(settings, maxPeriod, QuickPlan(settings.IsNucleotide()), BackgroundFrequencies(settings.IsNucleotide()))
          .tail;
  // A fit that found no tail (λ 0) is kept too, and isn't tried again. The cells are not in the
  // key: one fitted tail serves records of every size.
  fitted.emplace(std::pair{key, maxPeriod}, tail);
  return tail;
}

RecordTail TailOfRecord(const AnalysisSettings& settings, std::int32_t maxPeriod,
                        const std::vector<std::string_view>& pieces) {
  RecordTail record;
  // Counted by byte, in whole numbers: a genome's millions of letters take
  // a few milliseconds that way.
  std::array<std::int64_t, 256> counts{};
  std::int64_t letters = 0;
  for (std::string_view piece : pieces) {
    // Cells add up piece by piece, as no alignment crosses a gap between pieces: with no distance
    // limit, two pieces of 100 give 2 · 4950 = 9900 cells, where one of 200 gives 19900.
    record.cells += SearchedCells(static_cast<std::int64_t>(piece.size()), maxPeriod);
    // A plain char may be negative, so it is made unsigned before it serves as an index.
    for (char residue : piece) ++counts[static_cast<unsigned char>(residue)];
    letters += static_cast<std::int64_t>(piece.size());
  }
  // Without letters the frequencies would divide by zero; the default tail has λ 0, which makes
  // every E-value infinite.
  if (letters == 0) return record;
  LetterFrequencies frequencies{};
  for (std::size_t byte = 0; byte < counts.size(); ++byte)
    if (counts[byte] > 0)
      frequencies[static_cast<std::size_t>(ResidueCode(static_cast<char>(byte)))] += static_cast<double>(counts[byte]);
  for (double& frequency : frequencies) frequency /= static_cast<double>(letters);
  const ScoringScheme scoring = ResolveScoring(settings, maxPeriod);
  record.tail = AdjustedTail(BackgroundTail(settings, maxPeriod, record.cells), scoring,
                             BackgroundFrequencies(settings.IsNucleotide()), frequencies,
                             CompositionExponentsOf(settings.IsNucleotide()));
  return record;
}

}  // namespace mirel
