/*
 * Turns a run's settings into tables indexed by letter code and gives the number of cells a table
 * row needs. Each gap score is kept both as the settings give it and with the granularity folded
 * in.
 */
#include "ScoringScheme.h"

#include "engine/core/Recurrence.h"

namespace mirel {

ScoringScheme ResolveScoring(const AnalysisSettings& settings, std::int32_t maxPeriod) {
  // Residues stand in lower case for nucleotides and upper case for protein.
  const char base = settings.IsNucleotide() ? 'a' : 'A';
  const auto residue = [base](int code) { return static_cast<char>(base + code); };
  const std::int32_t g = settings.m_nGranularity;

  ScoringScheme scheme;
  scheme.granularity = g;
  if (maxPeriod > 0) scheme.maxDistance = maxPeriod;
  scheme.freshStartFactor = FreshStartFactor(g);
  for (int a = 0; a < 26; ++a) {
    for (int b = 0; b < 26; ++b) {
      const bool ambiguous = settings.IsNucleotide() && (IsNucleotideAmbiguityCode(residue(a)) ||
                                                         IsNucleotideAmbiguityCode(residue(b)));
      MatrixEntry(scheme.pair, a, b) =
          ambiguous ? settings.m_nMismatch : PairScore(settings, residue(a), residue(b));
    }
    const auto code = static_cast<std::size_t>(a);
    scheme.gapUp[code] = GapScoreUp(settings, residue(a));
    scheme.gapLeft[code] = GapScoreLeft(settings, residue(a));
    scheme.fromAbove[code] = FoldFromAbove(scheme.gapUp[code], g);
    scheme.fromLeft[code] = FoldFromLeft(scheme.gapLeft[code], g);
  }
  return scheme;
}

// n counts the placeholder at position 0, so the largest distance is n - 1; for n = 0 the edge
// stays 0, as the unsigned subtraction would wrap. With n = 10, a limit of 4 gives 5 cells and no
// limit gives 10.
std::int32_t RowWidth(std::size_t n, const ScoringScheme& scoring) {
  const std::size_t edge = n > 0 ? n - 1 : 0;
  const auto limit = static_cast<std::size_t>(scoring.maxDistance);
  return static_cast<std::int32_t>((limit < edge ? limit : edge) + 1);
}

}  // namespace mirel
