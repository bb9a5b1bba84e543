/*
 * Checks the path and the cell scores that AlignRegion gives for short residue strings, with
 * expected paths written as runs of diagonal cells or cell by cell. The first two tests use the
 * default settings and also look at scores. The parameterised cases compare the path alone,
 * several of them where two choices score the same.
 */
#include "mirel/Analysis.h"

#include <gtest/gtest.h>

#include "StageHelpers.h"

namespace mirel {
namespace {

using test::AlignRegion;
using test::Nucleotide;

// Both ends are included. Only the row bounds the loop, so the two corners must lie on one
// diagonal: {0, 3} to {9, 12} gives 10 cells.
TracePath Diagonal(TraceCell from, TraceCell to) {
  TracePath path;
  for (TraceCell c = from; c.row <= to.row; ++c.row, ++c.column) path.push_back(c);
  return path;
}

TEST(AlignUnits, RegionOfWorkedRegionSearch) {
  const auto a = AlignRegion("acaacaacaaca");
  EXPECT_EQ(a.path, Diagonal({0, 3}, {9, 12}));
  EXPECT_EQ(a.Score({9, 12}), 51);
}

TEST(AlignUnits, PathWithOneMoveFromAboveAndOneFromLeft) {
  const auto a = AlignRegion("cgatcgatcgatcgtcgatcgatc");
  TracePath expected = Diagonal({0, 4}, {10, 14});
  const TracePath middle = Diagonal({11, 14}, {14, 17});
  const TracePath end = Diagonal({14, 18}, {20, 24});
  expected.insert(expected.end(), middle.begin(), middle.end());
  expected.insert(expected.end(), end.begin(), end.end());
  ASSERT_EQ(a.path.size(), 22u);
  EXPECT_EQ(a.path, expected);
  // Ten diagonal steps of 6 lead from -4 to 56. The step down a column then takes off 9 (47), and
  // the step along a row takes off 11 (65 to 54).
  const std::pair<TraceCell, std::int32_t> scores[] = {
      {{0, 4}, -4}, {{10, 14}, 56}, {{11, 14}, 47}, {{14, 17}, 65}, {{14, 18}, 54}, {{20, 24}, 90}};
  for (const auto& [cell, score] : scores) EXPECT_EQ(a.Score(cell), score) << cell.row << "," << cell.column;
}

struct PathCase {
  const char* why;
  std::string residues;
  AnalysisSettings settings;
  TracePath expected;
};

class AlignUnitsCase : public ::testing::TestWithParam<PathCase> {};

TEST_P(AlignUnitsCase, TracesPath) {
  const PathCase& c = GetParam();
  EXPECT_EQ(AlignRegion(c.residues, c.settings).path, c.expected) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlignUnitsCase,
    ::testing::Values(
        PathCase{"empty region", "", {}, {{0, 0}}},
        PathCase{"one residue", "g", {}, {{0, 0}}},
        PathCase{"two equal residues: diagonal out of row 0", "aa", {}, {{0, 1}, {1, 2}}},
        PathCase{"two different residues: a negative best cell", "ac", {}, {{1, 2}}},
        PathCase{"fresh start equal to diagonal: the diagonal wins", "agg", Nucleotide(-2, 8, -2, -3),
                 {{0, 1}, {1, 2}, {2, 3}}},
        PathCase{"move from left equal to move from above: from the left wins", "gcgag",
                 Nucleotide(-1, 6, -8, -1), {{0, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 5}}},
        PathCase{"equal best scores: the first cell in row-major order", "acaa", {}, {{0, 2}, {1, 3}}}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace mirel
