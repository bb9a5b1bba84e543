/*
 * Holds the arithmetic that links scores and E-values for a tail of λ and K. EValue and
 * ScoreForEValue are inverses up to rounding to whole scores, and both treat λ 0 as no tail.
 * UngappedLambda solves for the λ of a scoring and its letter frequencies; FittedExponents learns
 * from two fitted tails how they follow that λ, and AdjustedTail applies the exponents to other
 * letters. The functions keep no state.
 */
#include "TailModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mirel {
namespace {

// The left side of the equation that UngappedLambda solves, for one trial λ. Pairs with a letter
// of frequency 0 are left out, so their matrix entries have no effect.
double ExpectedPairScore(const ScoringScheme& scoring, const LetterFrequencies& p, double lambda) {
  double sum = 0;
  for (int a = 0; a < kSymbolCount; ++a)
    for (int b = 0; b < kSymbolCount; ++b) {
      const double pa = p[static_cast<std::size_t>(a)], pb = p[static_cast<std::size_t>(b)];
      if (pa > 0 && pb > 0) sum += pa * pb * std::exp(lambda * MatrixEntry(scoring.pair, a, b));
    }
  return sum;
}

}  // namespace

double SearchedCells(std::int64_t residues, std::int32_t maxPeriod) {
  const auto n = static_cast<double>(residues);
  // Without an effective limit this is the whole triangle above the diagonal. Otherwise distance d
  // has n − d cells, summed for d from 1 to p: 5 residues with limit 2 give 4 + 3 = 7.
  if (maxPeriod <= 0 || maxPeriod >= residues) return n * (n - 1) / 2;
  const auto p = static_cast<double>(maxPeriod);
  return p * n - p * (p + 1) / 2;
}

double EValue(const TailParameters& tail, double cells, std::int32_t score) {
  if (tail.lambda <= 0) return std::numeric_limits<double>::infinity();
  return tail.k * cells * std::exp(-tail.lambda * score);
}

std::int32_t ScoreForEValue(const TailParameters& tail, double cells, double evalue) {
  // No score can meet the request without a tail or with an E-value of 0, so the floor becomes the
  // highest integer.
  if (tail.lambda <= 0 || evalue <= 0) return std::numeric_limits<std::int32_t>::max();
  // Solves E = K · N · exp(−λ S) for S and rounds up, so that E does not exceed the request. With
  // K 0.001, 1,000,000 cells, λ 0.1 and E 1, log(1000) / 0.1 = 69.08 gives 70, whose E is 0.91; 69
  // would give 1.01.
  const double score = std::ceil(std::log(tail.k * cells / evalue) / tail.lambda);
  const auto highest = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  // Clamped before the cast, because converting a double outside the integer's range is undefined.
  // Zero cells give minus infinity here, and so 1.
  return static_cast<std::int32_t>(std::clamp(score, 1.0, highest));
}

double UngappedLambda(const ScoringScheme& scoring, const LetterFrequencies& frequencies) {
  double mean = 0;
  bool positive = false;
  for (int a = 0; a < kSymbolCount; ++a)
    for (int b = 0; b < kSymbolCount; ++b)
      if (const double pa = frequencies[static_cast<std::size_t>(a)], pb = frequencies[static_cast<std::size_t>(b)];
          pa > 0 && pb > 0) {
        mean += pa * pb * MatrixEntry(scoring.pair, a, b);
        positive = positive || MatrixEntry(scoring.pair, a, b) > 0;
      }
  // Both conditions are needed for a positive root; the doubling below ends only because some pair
  // that occurs scores above 0.
  if (mean >= 0 || !positive) return 0;
  // The sum is convex in λ, 1 at 0 and falling there: bracket the root above, then halve.
  double high = 1;
  while (ExpectedPairScore(scoring, frequencies, high) < 1) high *= 2;
  double low = 0;
  // Match 1 and mismatch −1 on equal nucleotides give 0.955 at λ 1, so high becomes 2, and the
  // halving closes in on log 3 = 1.0986.
  for (int step = 0; step < 60; ++step) {
    const double middle = (low + high) / 2;
    (ExpectedPairScore(scoring, frequencies, middle) < 1 ? low : high) = middle;
  }
  return (low + high) / 2;
}

TailParameters AdjustedTail(const TailParameters& fitted, const ScoringScheme& scoring,
                            const LetterFrequencies& background, const LetterFrequencies& frequencies,
                            const CompositionExponents& exponents) {
  const double reference = UngappedLambda(scoring, background);
  // With no ungapped λ for the background there is no ratio to scale by, and the tail stays as
  // fitted. Letters that lose theirs get no tail at all.
  if (reference <= 0) return fitted;
  const double ratio = UngappedLambda(scoring, frequencies) / reference;
  if (ratio <= 0) return {};
  return {fitted.lambda * std::pow(ratio, exponents.lambda), fitted.k * std::pow(ratio, exponents.k)};
}

CompositionExponents FittedExponents(const ScoringScheme& scoring, const LetterFrequencies& background,
                                     const LetterFrequencies& biased, const TailParameters& backgroundTail,
                                     const TailParameters& biasedTail) {
  const double logRatio = std::log(UngappedLambda(scoring, biased) / UngappedLambda(scoring, background));
  // A λ of 0 on either side makes the log infinite or NaN, and equal λs make it 0, which would
  // divide by zero below.
  if (!std::isfinite(logRatio) || logRatio == 0 || backgroundTail.lambda <= 0 || biasedTail.lambda <= 0) return {};
  // Inverts AdjustedTail's power: if the ungapped ratio is 0.8 and λ falls from 0.2 to 0.15, the
  // exponent is log 0.75 / log 0.8 = 1.29.
  return {std::log(biasedTail.lambda / backgroundTail.lambda) / logRatio,
          std::log(biasedTail.k / backgroundTail.k) / logRatio};
}

LetterFrequencies BackgroundFrequencies(bool nucleotide) {
  LetterFrequencies frequencies{};
  if (nucleotide) {
    for (char letter : {'a', 'c', 'g', 't'}) frequencies[static_cast<std::size_t>(ResidueCode(letter))] = 0.25;
    return frequencies;
  }
  // Robinson & Robinson (1991), counts per 450,000 or so.
  const std::pair<char, double> counts[] = {
      {'A', 35155}, {'R', 23105}, {'N', 20212}, {'D', 24161}, {'C', 8669}, {'Q', 19208}, {'E', 28354},
      {'G', 33229}, {'H', 9906},  {'I', 23161}, {'L', 40625}, {'K', 25872}, {'M', 10101}, {'F', 17367},
      {'P', 23435}, {'S', 32070}, {'T', 26311}, {'W', 5990},  {'Y', 14196}, {'V', 29856}};
  double total = 0;
  for (const auto& [letter, count] : counts) total += count;
  // Dividing by the actual sum, 450,983, makes the frequencies add up to 1; L gets 40625 / 450983
  // = 0.090. Codes not listed keep 0.
  for (const auto& [letter, count] : counts) frequencies[static_cast<std::size_t>(ResidueCode(letter))] = count / total;
  return frequencies;
}

std::vector<std::int32_t> ScoringKey(const ScoringScheme& scoring) {
  std::vector<std::int32_t> key(scoring.pair.begin(), scoring.pair.end());
  key.insert(key.end(), scoring.gapUp.begin(), scoring.gapUp.end());
  key.insert(key.end(), scoring.gapLeft.begin(), scoring.gapLeft.end());
  key.push_back(scoring.granularity);
  return key;
}

}  // namespace mirel
