#pragma once

#include <array>
#include <cstdint>

#include "AnalysisSettings.h"

namespace mirel {

// Index of a normalised residue in the scoring tables: its letter's place in
// the alphabet, whatever its case ('a' and 'A' are 0).
constexpr int ResidueCode(char residue) { return (residue & 0x1F) - 1; }

// The scores of one run, resolved once from the settings so that a table cell
// costs a few array reads: no data type test, no call per cell.
struct ScoringScheme {
  std::int32_t granularity = 0;
  ScoreMatrix pair{};                        // [code(a) * 27 + code(b)] = PairScore(a, b)
  std::array<std::int32_t, kSymbolCount> gapUp{};    // [code(a)] = GapScoreUp(a)
  std::array<std::int32_t, kSymbolCount> gapLeft{};  // [code(b)] = GapScoreLeft(b)

  const std::int32_t* PairRow(char a) const { return &pair[static_cast<std::size_t>(ResidueCode(a) * kSymbolCount)]; }
  std::int32_t GapUp(char a) const { return gapUp[static_cast<std::size_t>(ResidueCode(a))]; }
  std::int32_t GapLeft(char b) const { return gapLeft[static_cast<std::size_t>(ResidueCode(b))]; }
};

ScoringScheme ResolveScoring(const AnalysisSettings& settings);

}  // namespace mirel
