#include "engine/analysis/AllRegionsSearch.h"

#include <gtest/gtest.h>

#include "RecordingSink.h"
#include "StageHelpers.h"
#include "tests/common/SyntheticSequence.h"

namespace mirel {
namespace {

std::vector<RegionSearchResult> FindAll(const std::string& residues, std::int32_t minScore,
                                        const AnalysisSettings& settings = {}) {
  test::RecordingSink sink;
  return FindAllRegions(WorkSequence(residues), ResolveScoring(settings), minScore, {}, sink, {});
}

TEST(FindAllRegions, FindsEachOfThreeSeparatedRepeats) {
  const test::SyntheticSequence sequence = test::SeparatedRepeats({{7, 8}, {13, 6}, {23, 5}}, 300, 11);
  const std::vector<RegionSearchResult> regions = FindAll(sequence.residues, 100);
  ASSERT_EQ(regions.size(), 3u);
  for (std::size_t k = 0; k < regions.size(); ++k) {
    const test::PlantedRepeat& planted = sequence.repeats[k];
    // Stage 1 may take in a few flank letters that happen to match, and it
    // never includes the repeat's first copy's first letter when the path
    // comes out of row 0; the region still lies on the repeat.
    EXPECT_LE(regions[k].region.start + 1, planted.first + planted.period) << k;
    EXPECT_GE(regions[k].region.end, planted.last - 1) << k;
    EXPECT_GE(regions[k].region.start + 1, planted.first - planted.period) << k;
    EXPECT_LE(regions[k].region.end, planted.last + planted.period) << k;
  }
}

TEST(FindAllRegions, FirstSearchIsStageOneAndTheRestNeverOverlap) {
  const test::SyntheticSequence sequence = test::SeparatedRepeats({{5, 10}, {9, 8}, {4, 12}, {11, 6}}, 300, 3);
  const std::vector<RegionSearchResult> regions = FindAll(sequence.residues, 40);
  ASSERT_GE(regions.size(), 4u);
  // The best region of the whole sequence is among them, unchanged.
  const RepeatRegion best = test::SearchRegion(sequence.residues);
  EXPECT_NE(std::find_if(regions.begin(), regions.end(), [&](const RegionSearchResult& r) { return r.region == best; }),
            regions.end());
  for (std::size_t k = 0; k < regions.size(); ++k) {
    EXPECT_LT(regions[k].region.start, regions[k].region.end);
    EXPECT_GE(regions[k].score, 40);
    if (k > 0) {
      EXPECT_LE(regions[k - 1].region.end, regions[k].region.start) << k;
    }
  }
}

TEST(FindAllRegions, MinimumScoreDecidesWhatIsKept) {
  const std::string residues = test::RandomResidues(40, 5) + test::Repeated("acgtt", 8) + test::RandomResidues(40, 6);
  const std::vector<RegionSearchResult> kept = FindAll(residues, 100);
  ASSERT_EQ(kept.size(), 1u);
  // Exactly the best region's score still keeps it; one more drops it.
  EXPECT_EQ(FindAll(residues, kept[0].score).size(), 1u);
  EXPECT_TRUE(FindAll(residues, kept[0].score + 1).empty());
}

TEST(FindAllRegions, NothingInSequencesWithoutRepeats) {
  for (const std::string& residues : {std::string("a"), std::string("ac"), std::string("acgt"),
                                      test::RandomResidues(3000, 21)})
    EXPECT_TRUE(FindAll(residues, 100).empty()) << residues.size();
  // Even a minimum of 1 keeps no empty region, so the search ends.
  EXPECT_TRUE(FindAll("ac", 1).empty());
}

TEST(FindAllRegions, ShortOfMemoryThrows) {
  test::RecordingSink sink;
  EXPECT_THROW(FindAllRegions(WorkSequence(test::Repeated("acg", 20)), ResolveScoring({}), 100, RunLimits{64}, sink, {}),
               std::bad_alloc);
}

}  // namespace
}  // namespace mirel
