#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/ScoringScheme.h"

// How often random records reach a score: the expected number of regions of
// a search for every repeat scoring S or more is E = K · N · exp(−λ S), N the
// table cells searched. λ and K belong to a scoring; the letters' frequencies
// enter through λ (see AdjustedTail).
namespace mirel {

struct TailParameters {
  double lambda = 0;  // 0: no tail, every score is expected (E infinite)
  double k = 0;
};

// Frequencies by residue code (ResidueCode), summing to 1.
using LetterFrequencies = std::array<double, kSymbolCount>;

// The cells above the diagonal of a table over n residues whose distance
// from the diagonal is at most maxPeriod (0: any).
double SearchedCells(std::int64_t residues, std::int32_t maxPeriod);

double EValue(const TailParameters& tail, double cells, std::int32_t score);

// The least score whose E-value is at most evalue, never below 1.
std::int32_t ScoreForEValue(const TailParameters& tail, double cells, double evalue);

// The λ of ungapped scores of letters drawn with these frequencies
// (Karlin–Altschul: the positive root of Σ p_a p_b exp(λ s_ab) = 1); 0 when
// the expected pair score is not negative or no pair scores above 0.
double UngappedLambda(const ScoringScheme& scoring, const LetterFrequencies& frequencies);

// How a tail follows the letters: λ and K each scale as a power of the ratio
// of the letters' ungapped λ to the background's.
struct CompositionExponents {
  double lambda = 1;
  double k = 0;
};

// A tail fitted on letters of the background frequencies, for letters of
// other frequencies. Self-alignments at short distances gain more from
// letters that pair often than ungapped alignments do, so the ungapped
// ratio alone is not enough; the exponents are fitted per data type (see
// CalibrationTable.h).
TailParameters AdjustedTail(const TailParameters& fitted, const ScoringScheme& scoring,
                            const LetterFrequencies& background, const LetterFrequencies& frequencies,
                            const CompositionExponents& exponents);

// The exponents that carry the background's tail to the biased letters'
// (fitted on each): log(biased / background) of λ and of K over log of the
// ungapped ratio. The plain ratio for λ, K kept, where a tail is missing or
// the letters leave the ungapped λ as it is.
CompositionExponents FittedExponents(const ScoringScheme& scoring, const LetterFrequencies& background,
                                     const LetterFrequencies& biased, const TailParameters& backgroundTail,
                                     const TailParameters& biasedTail);

// The letters that random records are drawn from: the four nucleotides
// equally, or amino acids with the frequencies of Robinson & Robinson (1991).
LetterFrequencies BackgroundFrequencies(bool nucleotide);

// Everything the search reads of a scoring, as one list of numbers: equal
// lists score every alignment alike.
std::vector<std::int32_t> ScoringKey(const ScoringScheme& scoring);

}  // namespace mirel
