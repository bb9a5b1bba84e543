/*
 * Checks which region the search picks, above all where scores tie, and how a region's letters are
 * cut out. The table and the wrapping test go through the SearchRegion helper and see just the
 * region; the score test prepares rows and a progress meter itself, because it needs the score as
 * well.
 */
#include "engine/core/WorkSequence.h"

#include <gtest/gtest.h>

#include "StageHelpers.h"

namespace mirel {
namespace {

using test::Nucleotide;
using test::SearchRegion;

struct RegionCase {
  const char* why;
  std::string residues;
  AnalysisSettings settings;
  RepeatRegion expected;
};

class RegionSearchCase : public ::testing::TestWithParam<RegionCase> {};

TEST_P(RegionSearchCase, FindsRegion) {
  const RegionCase& c = GetParam();
  EXPECT_EQ(SearchRegion(c.residues, c.settings), c.expected) << c.why;
}

// {0, 0} stands for no region. Rows on ties between moves bring their own scores, so changing a
// number there may remove the tie. In acaa the pairs (1, 3), (1, 4) and (3, 4) match alike, and
// the first of them gives {1, 3}.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionSearchCase,
    ::testing::Values(
        RegionCase{"worked example: path begins afresh at (4, 7)", "gattacaacaacaacagt", {}, {4, 16}},
        RegionCase{"one residue: no cell", "a", {}, {0, 0}},
        RegionCase{"nothing scores above 0", "ac", {}, {0, 0}},
        RegionCase{"diagonal out of row 0 carries start 1", "aa", {}, {1, 2}},
        RegionCase{"a path out of row 0 never includes position 1", "acgacgacg", {}, {1, 9}},
        RegionCase{"fresh start equal to diagonal: the diagonal's start is inherited", "cagg",
                   Nucleotide(-2, 7, -1, -1), {1, 4}},
        RegionCase{"move from above equal to move from left: from above wins", "cgaagg",
                   Nucleotide(-1, 6, -4, -1), {1, 6}},
        RegionCase{"equal best scores: the first cell in row-major order", "acaa", {}, {1, 3}},
        RegionCase{"ties between DNA and RNA letters score alike", "gauuacaacaacaacagu",
                   [] {
                     // The residues are those of the first row with u for t, so the region must be
                     // the same {4, 16}.
                     AnalysisSettings s;
                     s.m_strDataType = "RNA";
                     return s;
                   }(),
                   {4, 16}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(RegionSearch, ReportsTheBestCellsScore) {
  const WorkSequence sequence("gattacaacaacaacagt");
  const AnalysisSettings settings;
  // The search works in rows that the caller provides, so they are obtained for this sequence's
  // size beforehand.
  reference::RegionSearchRows rows = reference::ObtainRegionSearchRows(sequence.size(), ResolveScoring(settings), {});
  test::RecordingSink sink;
  ProgressMeter progress(sink);
  EXPECT_EQ(reference::FindRepeatRegion(sequence, ResolveScoring(settings), rows, progress).score, 48);
}

TEST(ExtractRegion, CutsOutPositionsAfterStartToEnd) {
  // Position 4 itself stays out, which leaves 16 - 4 = 12 letters. Equal start and end, as in {0,
  // 0}, leave none.
  EXPECT_EQ(ExtractRegion(WorkSequence("gattacaacaacaacagt"), {4, 16}).Residues(), "acaacaacaaca");
  EXPECT_EQ(ExtractRegion(WorkSequence("aa"), {1, 2}).Residues(), "a");
  EXPECT_EQ(ExtractRegion(WorkSequence("ac"), {0, 0}).Residues(), "");
}

TEST(RegionSearch, ScoresWrapInsteadOfOverflowing) {
  // With the largest match score a diagonal of two matches wraps to a negative
  // number, so the single match stays the best cell.
  const AnalysisSettings s = Nucleotide(-1, 2147483647, -10, -10);
  // Twice 2147483647 wraps to -2 in 32 bits. Cells (1, 2) and (1, 3) hold one match each, and the
  // earlier one gives {1, 2}.
  EXPECT_EQ(SearchRegion("aaa", s), (RepeatRegion{1, 2}));
}

}  // namespace
}  // namespace mirel
