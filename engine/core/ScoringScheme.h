#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "mirel/Settings.h"

namespace mirel {

// Index of a normalised residue in the scoring tables: its letter's place in
// the alphabet, whatever its case ('a' and 'A' are 0).
constexpr int ResidueCode(char residue) { return (residue & 0x1F) - 1; }

// The scores of one run, resolved once from the settings so that a table cell
// costs a few array reads: no data type test, no call per cell. The gap
// scores come with the granularity folded in, as the recurrence adds them.
struct ScoringScheme {
  std::int32_t granularity = 0;
  // Cells further than this from the diagonal do not exist.
  std::int32_t maxDistance = std::numeric_limits<std::int32_t>::max();
  std::int32_t freshStartFactor = 0;
  // [code(a) * 27 + code(b)] = PairScore(a, b); for nucleotides a mismatch
  // wherever an ambiguity code stands.
  ScoreMatrix pair{};
  std::array<std::int32_t, kSymbolCount> fromAbove{};  // [code(a)] = GapScoreUp(a) − G
  std::array<std::int32_t, kSymbolCount> fromLeft{};   // [code(b)] = GapScoreLeft(b) + G
  // The gap scores as the settings give them, for the alignment with copies.
  std::array<std::int32_t, kSymbolCount> gapUp{};    // [code(a)] = GapScoreUp(a)
  std::array<std::int32_t, kSymbolCount> gapLeft{};  // [code(b)] = GapScoreLeft(b)

  const std::int32_t* PairRow(char a) const { return &pair[static_cast<std::size_t>(ResidueCode(a) * kSymbolCount)]; }
  std::int32_t FromAbove(char a) const { return fromAbove[static_cast<std::size_t>(ResidueCode(a))]; }
  std::int32_t FromLeft(char b) const { return fromLeft[static_cast<std::size_t>(ResidueCode(b))]; }
};

// maxPeriod: the distance limit; 0 for none.
ScoringScheme ResolveScoring(const AnalysisSettings& settings, std::int32_t maxPeriod = 0);

// The cells of a row of a table over a work sequence of size n: distances 0
// (the diagonal) to the limit or the table's edge.
std::int32_t RowWidth(std::size_t n, const ScoringScheme& scoring);

}  // namespace mirel
