/*
 * Checks the text of the unit report, from the parameters down to the letters of the last unit. A
 * path and a region string go through WorkSequence and DivideIntoUnits into BuildUnitReport, and
 * helpers cut the result down to the section under test: Parameters keeps what stands before
 * SUBSEQUENCE, Units what follows the PERIODIC UNIT heading. Paths are written by hand or built
 * with Steps, so no alignment is run and unusual paths can be tried.
 */
#include "engine/analysis/FoundRepeat.h"

#include <gtest/gtest.h>

namespace mirel {
namespace {

const std::string kNucleotideHeader =
    "PARAMETERS\n\n"
    "     DATA TYPE:DNA\n"
    "     GRANULARITY FACTOR: -1\n"
    "     MATCH:6\n"
    "     MISMATCH:-10\n"
    "     INDEL:-10\n"
    "\n\n\n";

std::string Report(const TracePath& path, std::string_view region, RepeatRegion bounds = {0, 0},
                   const AnalysisSettings& settings = {}) {
  // The report has to replace what the string held: the tests that compare the whole text expect
  // it to begin with PARAMETERS.
  std::string output = "earlier text";
  BuildUnitReport(settings, DivideIntoUnits({bounds, 0}, WorkSequence(region), path), output);
  return output;
}

// The report after its parameters and region sections.
std::string Units(const TracePath& path, std::string_view region, RepeatRegion bounds = {0, 0}) {
  const std::string report = Report(path, region, bounds);
  const std::string marker = "PERIODIC UNIT\n\n";
  return report.substr(report.find(marker) + marker.size());
}

// Builds a path from its first cell and one letter for each step: 'r' moves down a row, 'c' moves
// right a column, and 'd' does both. The path has one cell more than there are letters.
TracePath Steps(TraceCell start, std::string_view steps) {
  TracePath path{start};
  for (char step : steps) {
    TraceCell c = path.back();
    if (step != 'c') ++c.row;
    if (step != 'r') ++c.column;
    path.push_back(c);
  }
  return path;
}

TEST(BuildUnitReport, WorkedExampleByteForByte) {
  // 22 cells from (0, 4) to (20, 24): diagonal steps, one row step after
  // (10, 14) and one column step after (14, 17).
  const TracePath path = Steps({0, 4}, "ddddddddddrdddcdddddd");
  ASSERT_EQ(path.back(), (TraceCell{20, 24}));
  // A unit ends at the column where the path first reaches the row equal to the column where the
  // unit before ended. From (0, 4), row 4 is reached at column 8, row 8 at 12, row 12 at 15 and
  // row 15 at 19, so the row step makes unit 4 one letter shorter. Row 23 is not reached, so unit
  // 7 stops with the path at column 24. Positions add the region's start, 1, to these columns.
  const std::string expected = kNucleotideHeader +
                               "SUBSEQUENCE\n\n"
                               "     Start Position:  2\n"
                               "     End Position:  25\n\n\n"
                               "PERIODIC UNIT\n\n"
                               "Unit 1     Position: 2--5     Length: 4\ncgat\n\n"
                               "Unit 2     Position: 6--9     Length: 4\ncgat\n\n"
                               "Unit 3     Position: 10--13     Length: 4\ncgat\n\n"
                               "Unit 4     Position: 14--16     Length: 3\ncgt\n\n"
                               "Unit 5     Position: 17--20     Length: 4\ncgat\n\n"
                               "Unit 6     Position: 21--24     Length: 4\ncgat\n\n"
                               "Unit 7     Position: 25--25     Length: 1\nc";
  EXPECT_EQ(Report(path, "cgatcgatcgatcgtcgatcgatc", {1, 25}), expected);
}

// The parameters section: everything before "SUBSEQUENCE".
std::string Parameters(const AnalysisSettings& settings) {
  const std::string report = Report({{0, 0}}, "", {0, 0}, settings);
  return report.substr(0, report.find("SUBSEQUENCE"));
}

TEST(BuildUnitReport, ParametersOfEachDataType) {
  AnalysisSettings protein;
  protein.m_strDataType = "Protein";
  EXPECT_EQ(Parameters(protein),
            "PARAMETERS\n\n     DATA TYPE:Protein\n     GRANULARITY FACTOR: -1\n     Scoring Scheme:  PAM120\n");

  // The file line appears only with this matrix name; the report above, with a built-in matrix,
  // ends at the scheme line.
  protein.m_strMatrixName = "SELF DEFINED";
  protein.m_strMatrixFile = "C:\\data\\my.mat";
  EXPECT_EQ(Parameters(protein),
            "PARAMETERS\n\n     DATA TYPE:Protein\n     GRANULARITY FACTOR: -1\n"
            "     Scoring Scheme:  SELF DEFINED\n     Matrix File:  C:\\data\\my.mat\n");

  AnalysisSettings rna;
  rna.m_strDataType = "RNA";
  rna.m_nGranularity = -7;
  rna.m_nMatch = 100;
  // The matrix name must leave no trace here, because a nucleotide report prints match, mismatch
  // and indel instead.
  rna.m_strMatrixName = "SELF DEFINED";
  EXPECT_EQ(Parameters(rna),
            "PARAMETERS\n\n     DATA TYPE:RNA\n     GRANULARITY FACTOR: -7\n     MATCH:100\n"
            "     MISMATCH:-10\n     INDEL:-10\n\n\n\n");
}

TEST(BuildUnitReport, EmptyRegionAndOriginPath) {
  EXPECT_EQ(Report({{0, 0}}, ""), kNucleotideHeader +
                                       "SUBSEQUENCE\n\n     Start Position:  1\n     End Position:  0\n\n\n"
                                       "PERIODIC UNIT\n\nUnit 1     Position: 1--0     Length: 0\n");
}

// One path over one region, with the text expected after the unit heading. The first unit runs
// from the letter after the path's first row to its first column: cell (1, 3) in a region starting
// at 10 gives letters 2 to 3, printed as positions 12--13.
struct WalkCase {
  const char* why;
  TracePath path;
  std::string region;
  RepeatRegion bounds;
  std::string units;
};

class UnitWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(UnitWalk, DividesRegion) {
  const WalkCase& c = GetParam();
  EXPECT_EQ(Units(c.path, c.region, c.bounds), c.units) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnitWalk,
    ::testing::Values(
        WalkCase{"one cell above the diagonal: one unit", {{1, 3}}, "acgt", {10, 14},
                 "Unit 1     Position: 12--13     Length: 2\ncg"},
        WalkCase{"path ends before reaching the unit's last row",
                 Steps({0, 3}, "d"), "acgacg", {0, 6},
                 "Unit 1     Position: 1--3     Length: 3\nacg\n\n"
                 "Unit 2     Position: 4--4     Length: 1\na"},
        WalkCase{"path ends at the unit's last row", Steps({0, 2}, "dd"), "acac", {0, 4},
                 "Unit 1     Position: 1--2     Length: 2\nac\n\n"
                 "Unit 2     Position: 3--4     Length: 2\nac"},
        WalkCase{"only row steps since the unit began: an empty last unit", Steps({0, 2}, "ddr"), "acac", {0, 4},
                 "Unit 1     Position: 1--2     Length: 2\nac\n\n"
                 "Unit 2     Position: 3--4     Length: 2\nac\n\n"
                 "Unit 3     Position: 5--4     Length: 0\n"},
        WalkCase{"a column step right after a unit's last row lengthens the next unit", Steps({0, 2}, "ddcd"),
                 "acaaca", {0, 6},
                 "Unit 1     Position: 1--2     Length: 2\nac\n\n"
                 "Unit 2     Position: 3--4     Length: 2\naa\n\n"
                 "Unit 3     Position: 5--6     Length: 2\nca"},
        WalkCase{"a path from a diagonal cell ends the list at its empty first unit", Steps({2, 2}, "cdd"),
                 "acgtac", {0, 6}, "Unit 1     Position: 3--2     Length: 0\n"}),
    [](const auto& info) { return std::to_string(info.index); });

// The first break comes after letter 50, and only if another letter follows, so 50 letters end
// without one. The next line takes 51 letters, which is why 101 letters still have a single break.
TEST(BuildUnitReport, WrapsFiftyLettersThenFiftyOne) {
  const std::string letters(101, 'a');
  const auto unitOf = [&](int length) {
    return Units({{0, length}}, letters.substr(0, static_cast<std::size_t>(length)));
  };
  const std::string header50 = "Unit 1     Position: 1--50     Length: 50\n";
  EXPECT_EQ(unitOf(50), header50 + std::string(50, 'a'));
  EXPECT_EQ(unitOf(51), "Unit 1     Position: 1--51     Length: 51\n" + std::string(50, 'a') + "\na");
  EXPECT_EQ(unitOf(101),
            "Unit 1     Position: 1--101     Length: 101\n" + std::string(50, 'a') + "\n" + std::string(51, 'a'));
}

TEST(BuildUnitReport, LetterCounterRestartsForEachUnit) {
  // Two units of 51 letters each: every unit wraps after its own 50th letter.
  const std::string region(102, 'g');
  // The path ends at (51, 102), exactly on the second unit's last row, so no empty third unit
  // follows.
  const std::string units = Units(Steps({0, 51}, std::string(51, 'd')), region);
  const std::string line = std::string(50, 'g') + "\ng";
  EXPECT_EQ(units, "Unit 1     Position: 1--51     Length: 51\n" + line + "\n\n" +
                       "Unit 2     Position: 52--102     Length: 51\n" + line);
}

}  // namespace
}  // namespace mirel
