// The E-values of a search for every repeat: the cells counted, the tail's
// arithmetic, the letters' frequencies, and the records' E-values.

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "ApplySettings.h"
#include "engine/significance/CalibrationTable.h"
#include "engine/significance/RecordSignificance.h"
#include "engine/significance/TailFit.h"
#include "engine/significance/TailModel.h"
#include "mirel/Analysis.h"

namespace mirel {
namespace {

// Goes through ApplySettings, as a user's request would, instead of setting fields directly. What
// the request doesn't name, the indel scores among them, is left for ApplySettings to settle.
AnalysisSettings ProteinSettings(std::string_view matrix) {
  AnalysisSettings settings;
  SettingsRequest request;
  request.dataType = "Protein";
  request.matrixName = std::string(matrix);
  ApplySettings(settings, request);
  return settings;
}

// Checks the count against a plain enumeration. Four residues with limit 2 have three pairs at
// distance 1 and two at distance 2, so 5. Limit 0 means no limit and gives all 6. The ranges
// include records of 0 and 1 residues, which have no pair, and limits longer than the record.
TEST(Significance, SearchedCellsCountThePairsWithinTheLimit) {
  for (std::int64_t n = 0; n <= 40; ++n)
    for (std::int32_t limit = 0; limit <= 45; ++limit) {
      double pairs = 0;
      for (std::int64_t i = 0; i < n; ++i)
        for (std::int64_t j = i + 1; j < n; ++j) pairs += limit == 0 || j - i <= limit ? 1 : 0;
      // Exact equality of doubles holds because the counts are small whole numbers, at most 780
      // for 40 residues.
      EXPECT_EQ(SearchedCells(n, limit), pairs) << n << " residues, limit " << limit;
    }
}

TEST(Significance, ScoreForEValueIsTheLeastScoreThatReachesIt) {
  struct Case {
    TailParameters tail;
    double cells;
    double evalue;
  };
  // With the usual form E = K · cells · e^(−λ · score), the first case starts at 1e8 and needs a
  // score of ln(1e8) / 0.2 = 92.1, so 93: E is about 1.02 at 92 and 0.84 at 93. The last case
  // starts at 200, already below 1e6, so even the lowest score will do.
  for (const Case& c : {Case{{0.2, 0.1}, 1e9, 1}, Case{{0.2, 0.1}, 1e9, 1e-3}, Case{{0.05, 0.03}, 5e5, 0.1},
                        Case{{1.3, 2}, 1e4, 10}, Case{{0.5, 0.2}, 1e3, 1e6}}) {
    const std::int32_t score = ScoreForEValue(c.tail, c.cells, c.evalue);
    EXPECT_LE(EValue(c.tail, c.cells, score), c.evalue) << c.evalue;
    // At a score of 1 or less there is no lower score worth testing, so only the upper bound is
    // checked.
    if (score > 1) {
      EXPECT_GT(EValue(c.tail, c.cells, score - 1), c.evalue) << c.evalue;
    }
    // Higher scores are rarer, larger tables reach them more often.
    EXPECT_LT(EValue(c.tail, c.cells, score + 1), EValue(c.tail, c.cells, score));
    EXPECT_DOUBLE_EQ(EValue(c.tail, 2 * c.cells, score), 2 * EValue(c.tail, c.cells, score));
  }
  // A tail without parameters makes the E-value infinite, so a missing fit can't make a score look
  // significant.
  EXPECT_TRUE(std::isinf(EValue({}, 1e6, 500)));
}

TEST(Significance, UngappedLambdaSolvesKarlinAltschul) {
  AnalysisSettings dna;
  const ScoringScheme scoring = ResolveScoring(dna);
  // The mean of e^(λ · score) over two letters drawn independently from p. The ungapped λ is the
  // positive value at which this mean is 1.
  const auto sum = [&](const LetterFrequencies& p, double lambda) {
    double total = 0;
    for (int a = 0; a < kSymbolCount; ++a)
      for (int b = 0; b < kSymbolCount; ++b)
        total += p[static_cast<std::size_t>(a)] * p[static_cast<std::size_t>(b)] *
                 std::exp(lambda * MatrixEntry(scoring.pair, a, b));
    return total;
  };
  const LetterFrequencies atRich = BiasedFrequencies(true);
  const LetterFrequencies uniform = BackgroundFrequencies(true);
  for (const LetterFrequencies& p : {uniform, atRich}) {
    const double lambda = UngappedLambda(scoring, p);
    // λ = 0 also gives a sum of 1, because the frequencies add up to 1, so the sum alone wouldn't
    // rule out that trivial root.
    EXPECT_GT(lambda, 0);
    EXPECT_NEAR(sum(p, lambda), 1, 1e-9);
  }
  // Fewer kinds of letter pair up more often: scores run higher, λ is smaller.
  EXPECT_LT(UngappedLambda(scoring, atRich), UngappedLambda(scoring, uniform));
  // With one letter every pair has the same score, and e^(λ · score) is 1 only at λ = 0. The
  // function returns 0 to say that there is no positive solution.
  LetterFrequencies onlyA{};
  onlyA[ResidueCode('a')] = 1;
  EXPECT_EQ(UngappedLambda(scoring, onlyA), 0);
}

TEST(Significance, EveryBuiltinScoringIsTabulated) {
  // The order matters: nucleotide defaults first, then the matrices as BuiltinMatrices lists them,
  // because entry k of the table is compared with settings k below. A matrix added without its
  // table entry fails the size check.
  std::vector<AnalysisSettings> builtin{AnalysisSettings{}};
  for (const BuiltinMatrix& matrix : BuiltinMatrices()) builtin.push_back(ProteinSettings(matrix.name));
  ASSERT_EQ(CalibrationTable().size(), builtin.size());
  for (std::size_t k = 0; k < builtin.size(); ++k) {
    const std::span<const TailAtSize> sizes = CalibrationTable()[k].FittedSizes();
    ASSERT_FALSE(sizes.empty()) << k;
    for (std::size_t s = 0; s < sizes.size(); ++s) {
      EXPECT_GT(sizes[s].tail.lambda, 0) << k;
      EXPECT_GT(sizes[s].tail.k, 0) << k;
      // Sizes must rise strictly, as two equal ones would leave no interval to interpolate over.
      if (s > 0) {
        EXPECT_GT(sizes[s].cells, sizes[s - 1].cells) << k;
      }
    }
    for (const double cells : {1e3, sizes.front().cells * 1.5, 1e12}) {
      const TailParameters tail = TailForCells(sizes, cells);
      const TailParameters found = BackgroundTail(builtin[k], kDefaultMaxPeriod, cells);
      // Compared exactly: for a built-in scoring, BackgroundTail must give the table's own
      // interpolated tail, not merely one close to it.
      EXPECT_EQ(found.lambda, tail.lambda) << k;
      EXPECT_EQ(found.k, tail.k) << k;
    }
  }
}

// Between two sizes fitted, λ follows the logarithm of the cells in a
// straight line, and K does so in its logarithm; beyond them, the nearest.
TEST(Significance, TailsBetweenSizesAreInterpolated) {
  const TailAtSize sizes[] = {{1e4, {0.2, 1e-3}}, {1e6, {0.4, 1e-5}}};
  struct Case {
    double cells;
    TailParameters expected;
  };
  // 1e5 lies halfway between 1e4 and 1e6 on the logarithmic scale, so λ is (0.2 + 0.4) / 2 = 0.3
  // and K is the square root of 1e-3 · 1e-5, which is 1e-4. 1e2 and 1e9 lie outside and take the
  // nearest end.
  for (const Case& c : {Case{1e2, {0.2, 1e-3}}, Case{1e4, {0.2, 1e-3}}, Case{1e5, {0.3, 1e-4}},
                        Case{1e6, {0.4, 1e-5}}, Case{1e9, {0.4, 1e-5}}}) {
    const TailParameters tail = TailForCells(sizes, c.cells);
    EXPECT_DOUBLE_EQ(tail.lambda, c.expected.lambda) << c.cells;
    // K passes through a logarithm and back, so it gets a relative tolerance.
    EXPECT_NEAR(tail.k, c.expected.k, 1e-9 * c.expected.k) << c.cells;
  }
  EXPECT_EQ(TailForCells({}, 1e5).lambda, 0);
}

// A record's E-values: its pieces' cells added up, its letters' λ.
TEST(Significance, RecordTailFollowsLengthAndLetters) {
  const AnalysisSettings dna;
  const std::string uniform = RandomRecord(BackgroundFrequencies(true), 20000, 5);
  const RecordTail one = TailOfRecord(dna, 500, {uniform});
  const RecordTail two = TailOfRecord(dna, 500, {uniform, uniform});
  // No pair spans two pieces. Joined into one record of 40,000 letters, they would have 500 · 501
  // / 2 = 125,250 pairs more across the seam.
  EXPECT_DOUBLE_EQ(two.cells, 2 * one.cells);
  const std::span<const TailAtSize> sizes = CalibrationTable()[0].FittedSizes();
  // The letters scale the table's λ by a factor. Repeating the same letters changes the cells, and
  // with them the table's λ, but not that factor.
  EXPECT_DOUBLE_EQ(two.tail.lambda / TailForCells(sizes, two.cells).lambda,
                   one.tail.lambda / TailForCells(sizes, one.cells).lambda);
  EXPECT_NEAR(one.tail.lambda, TailForCells(sizes, one.cells).lambda, 0.05 * one.tail.lambda);

  const RecordTail biased = TailOfRecord(dna, 500, {RandomRecord(BiasedFrequencies(true), 20000, 5)});
  EXPECT_LT(biased.tail.lambda, one.tail.lambda);
  // A record of a single letter has no positive λ, so even a score of 1000 gets an infinite
  // E-value.
  EXPECT_TRUE(std::isinf(EValue(TailOfRecord(dna, 500, {std::string(300, 'a')}).tail, one.cells, 1000)));
}

TEST(Significance, RepeatsOfEverySearchCarryTheirRecordsEValues) {
  // Two repeats are planted, thirty a's and five copies of a 12-letter unit. The flanks use
  // different seeds so that they aren't copies of each other.
  const std::string text = RandomRecord(BackgroundFrequencies(true), 3000, 11) + std::string(30, 'a') +
                           "acgttgcaagtcacgttgcaagtcacgttgcaagtcacgttgcaagtcacgttgcaagtc" +
                           RandomRecord(BackgroundFrequencies(true), 3000, 12);
  SilentProgress silent;
  RecordOptions options;
  options.allRegions = true;
  options.maxPeriod = kDefaultMaxPeriod;
  options.minScore = 40;
  options.evalues = true;
  const RecordAnalysis analysis = AnalyseRecord(text, AnalysisSettings{}, options, silent);
  ASSERT_GE(analysis.repeats.size(), 2u);
  // The period limit must equal options.maxPeriod, since it decides how many cells are counted.
  const RecordTail tail = TailOfRecord(AnalysisSettings{}, kDefaultMaxPeriod, {text});
  for (const FoundRepeat& repeat : analysis.repeats)
    EXPECT_DOUBLE_EQ(repeat.evalue, EValue(tail.tail, tail.cells, repeat.score)) << repeat.score;

  // A floor of E-value: the search goes down to the score of that E-value.
  for (double evalue : {1e-6, 1.0, 50.0}) {
    options.floorEValue = evalue;
    const std::int32_t floor = ScoreForEValue(tail.tail, tail.cells, evalue);
    // A score no region here can reach: whatever is found shows that the E-value floor replaces
    // minScore. The second run switches that floor off with 0 and searches with the equivalent
    // score.
    options.minScore = 100000;
    const RecordAnalysis byEValue = AnalyseRecord(text, AnalysisSettings{}, options, silent);
    options.floorEValue = 0;
    options.minScore = floor;
    const RecordAnalysis byScore = AnalyseRecord(text, AnalysisSettings{}, options, silent);
    ASSERT_EQ(byEValue.repeats.size(), byScore.repeats.size()) << evalue;
    for (std::size_t k = 0; k < byEValue.repeats.size(); ++k) {
      EXPECT_EQ(byEValue.repeats[k].region, byScore.repeats[k].region) << evalue;
      EXPECT_LE(byEValue.repeats[k].evalue, evalue);
    }
  }

  // Without being asked for, and for the best region alone, there are none.
  options.evalues = false;
  // Here 0 means not computed, not a vanishingly small chance.
  for (const FoundRepeat& repeat : AnalyseRecord(text, AnalysisSettings{}, options, silent).repeats)
    EXPECT_EQ(repeat.evalue, 0);
  options.evalues = true;
  options.allRegions = false;
  for (const FoundRepeat& repeat : AnalyseRecord(text, AnalysisSettings{}, options, silent).repeats)
    EXPECT_EQ(repeat.evalue, 0);
}

// Scores of their own get a tail fitted while the program runs, the same on
// every run, and near what the letters' ungapped λ suggests. Protein's: its
// fit while the program runs searches 16,000 letters, the nucleotides' 300,000.
TEST(Significance, OtherScoresAreFittedAlikeEachTime) {
  AnalysisSettings settings;
  SettingsRequest request;
  request.dataType = "Protein";
  request.matrixName = "BLOSUM62";
  // This indel score sets the scoring apart from the tabulated BLOSUM62, so its tail has to be
  // fitted.
  request.indel = -12;
  ApplySettings(settings, request);
  const FitPlan plan{{1000}, 8, 3};
  const FittedTail first = FitTail(settings, 500, plan, BackgroundFrequencies(false));
  const FittedTail again = FitTail(settings, 500, plan, BackgroundFrequencies(false));
  // Exact equality requires the fit to draw the same random letters each time.
  EXPECT_EQ(first.tail.lambda, again.tail.lambda);
  EXPECT_EQ(first.tail.k, again.tail.k);
  const double ungapped = UngappedLambda(ResolveScoring(settings), BackgroundFrequencies(false));
  // The band is wide because gaps shift λ away from its ungapped value and a fit this small is
  // rough.
  EXPECT_GT(first.tail.lambda, 0.5 * ungapped);
  EXPECT_LT(first.tail.lambda, 1.5 * ungapped);
  const TailParameters kept = BackgroundTail(settings, 500, 1e6);
  EXPECT_EQ(BackgroundTail(settings, 500, 1e6).lambda, kept.lambda);
  EXPECT_GT(kept.lambda, 0);
}

}  // namespace
}  // namespace mirel
