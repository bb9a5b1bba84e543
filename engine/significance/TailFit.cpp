#include "TailFit.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/analysis/RecordAnalysis.h"

namespace mirel {
namespace {

// A tail needs this many regions, over all its floors, before a fit means anything.
constexpr std::int64_t kFewestRegions = 20;
// The E-values in a record at the floors of a fit's searches: those around
// which E-values are read.
constexpr double kFloorEValues[] = {4, 2, 1, 0.3, 0.1};
// The first guess: a share of the ungapped λ (gaps make high scores more
// likely), and a K of the order of the built-in scorings'.
constexpr double kFirstLambdaShare = 0.8;
constexpr double kFirstK = 1e-3;
constexpr int kRounds = 3;
// Rounds whose floors were too high to fit, at most.
constexpr int kLowerings = 4;

// One search of a random record: its floor and the regions that it kept.
struct FloorCount {
  double cells = 0;
  std::int32_t floor = 0;
  std::int64_t regions = 0;
};

std::int64_t RegionsAbove(const std::string& text, const AnalysisSettings& settings, std::int32_t maxPeriod,
                          std::int32_t floor, const EngineOptions& engine) {
  RecordOptions options;
  options.allRegions = true;
  options.maxPeriod = maxPeriod;
  options.minScore = floor;
  SilentProgress silent;
  return static_cast<std::int64_t>(
      AnalyseRecordScores(text, settings, options, silent, {}, engine, false).repeats.size());
}

// K that makes the expected regions those found, for this λ.
double BestK(const std::vector<FloorCount>& counts, double lambda, std::int64_t regions) {
  double expectedPerK = 0;
  for (const FloorCount& count : counts) expectedPerK += count.cells * std::exp(-lambda * count.floor);
  return static_cast<double>(regions) / expectedPerK;
}

// The Poisson log-likelihood with K at its best, but for terms free of λ.
double ProfileLikelihood(const std::vector<FloorCount>& counts, double lambda, std::int64_t regions) {
  double sum = 0;
  for (const FloorCount& count : counts) sum -= lambda * count.floor * static_cast<double>(count.regions);
  return sum + static_cast<double>(regions) * std::log(BestK(counts, lambda, regions));
}

// Each search's count is Poisson with mean K · cells · exp(−λ · floor): the
// likelihood is concave in λ, whose best lies between the bounds.
TailParameters MaximumLikelihood(const std::vector<FloorCount>& counts, double low, double high) {
  std::int64_t regions = 0;
  for (const FloorCount& count : counts) regions += count.regions;
  if (regions < kFewestRegions) return {};
  const double golden = (std::sqrt(5.0) - 1) / 2;
  for (int step = 0; step < 80; ++step) {
    const double a = high - golden * (high - low);
    const double b = low + golden * (high - low);
    if (ProfileLikelihood(counts, a, regions) < ProfileLikelihood(counts, b, regions))
      low = a;
    else
      high = b;
  }
  const double lambda = (low + high) / 2;
  return {lambda, BestK(counts, lambda, regions)};
}

}  // namespace

std::string RandomRecord(const LetterFrequencies& frequencies, std::int32_t length, std::uint64_t seed) {
  std::vector<double> cumulative;
  double total = 0;
  for (double p : frequencies) cumulative.push_back(total += p);
  std::mt19937_64 generator(seed);
  std::string text(static_cast<std::size_t>(length), ' ');
  for (char& letter : text) {
    // The top 53 bits as a fraction: the same letters on every library.
    const double u = static_cast<double>(generator() >> 11) * 0x1.0p-53 * total;
    const auto code = std::upper_bound(cumulative.begin(), cumulative.end(), u) - cumulative.begin();
    letter = static_cast<char>('A' + std::min<std::ptrdiff_t>(code, kSymbolCount - 1));
  }
  return text;
}

FittedTail FitTail(const AnalysisSettings& settings, std::int32_t maxPeriod, const FitPlan& plan,
                   const LetterFrequencies& letters, const EngineOptions& engine) {
  const double ungapped = UngappedLambda(ResolveScoring(settings), letters);
  if (ungapped <= 0) return {};
  std::vector<std::string> texts;
  std::vector<double> cells;
  std::uint64_t seed = plan.seed;
  for (std::int32_t length : plan.lengths)
    for (std::int32_t k = 0; k < plan.recordsPerLength; ++k) {
      texts.push_back(RandomRecord(letters, length, seed++));
      cells.push_back(SearchedCells(length, maxPeriod));
    }

  // Each round searches every record down to the floors where the last
  // round's tail puts those E-values, the first from a guess.
  FittedTail fitted{{kFirstLambdaShare * ungapped, kFirstK}, 0};
  for (int round = 0, fits = 0; fits < kRounds && round < kRounds + kLowerings; ++round) {
    std::vector<FloorCount> counts;
    for (std::size_t r = 0; r < texts.size(); ++r) {
      std::int32_t last = 0;
      for (double evalue : kFloorEValues) {
        const std::int32_t floor = ScoreForEValue(fitted.tail, cells[r], evalue);
        if (floor == last) continue;
        last = floor;
        counts.push_back({cells[r], floor, RegionsAbove(texts[r], settings, maxPeriod, floor, engine)});
      }
    }
    const TailParameters tail = MaximumLikelihood(counts, ungapped / 20, 3 * ungapped);
    // Too few regions: the floors were too high; go lower.
    if (tail.lambda <= 0) {
      fitted.tail.k /= 100;
      continue;
    }
    ++fits;
    fitted.tail = tail;
    fitted.regions = 0;
    for (const FloorCount& count : counts) fitted.regions += count.regions;
  }
  if (fitted.regions == 0) return {};
  return fitted;
}

}  // namespace mirel
