/*
 * Runs whole analyses through AnalysisRun and checks what a caller sees: the outcome, the output
 * text and the order of progress calls. Analyse collects them in a RunResult, starting from a
 * known output text so that a case can tell a run that wrote from one that left it alone. A
 * completed run reports stage 1's text and row percentages, a 0, then stage 2's text and its
 * percentages.
 */
#include "mirel/Analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

#include "RecordingSink.h"

namespace mirel {
namespace {

using test::RecordingSink;
using Calls = std::vector<std::string>;

const std::string kStage1 = "Search Local Alignment";
const std::string kStage2 = "Search Partitions of Subsequence";

std::string ReadData(const std::string& name) {
  // Binary mode keeps line ends as stored, so reports are compared byte for byte.
  std::ifstream file(std::string(MIREL_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct RunResult {
  RunOutcome outcome;
  std::string output;
  Calls calls;
};

RunResult Analyse(const std::string& input, const AnalysisSettings& settings = {}, const RunLimits& limits = {},
            const std::string& previousOutput = "previous report") {
  RunResult run{RunOutcome::Completed, previousOutput, {}};
  RecordingSink sink;
  run.outcome = AnalysisRun(input, settings, run.output, sink, limits);
  run.calls = sink.calls;
  return run;
}

TEST(AnalysisRun, WorkedExampleGivesTheWholeReport) {
  const RunResult run = Analyse(ReadData("worked-example.txt"));
  EXPECT_EQ(run.outcome, RunOutcome::Completed);
  EXPECT_EQ(run.output, ReadData("worked-example.report"));
}

TEST(AnalysisRun, ProteinRunScoresWithTheMatrix) {
  AnalysisSettings s;
  s.m_strDataType = "Protein";
  const RunResult run = Analyse("MKVLA WTPMKVLAW\nTPMKVLAWT", s);
  EXPECT_EQ(run.outcome, RunOutcome::Completed);
  EXPECT_NE(run.output.find("     Scoring Scheme:  PAM120\nSUBSEQUENCE\n"), std::string::npos);
  // Positions count residues only, not the blank or the line break: K is the 10th residue and M
  // the 17th, hence length 8.
  EXPECT_NE(run.output.find("Unit 2     Position: 10--17     Length: 8\nKVLAWTPM\n"), std::string::npos) << run.output;
}

TEST(AnalysisRun, ProgressOfThreeResidues) {
  // The stage 1 values are 100 * row / (n + 1), rounded down, for rows 0 to n: with n = 3 they are
  // 0, 25, 50 and 75.
  const RunResult run = Analyse("acg");
  // The region is empty, so stage 2 reports no row.
  EXPECT_EQ(run.calls, (Calls{kStage1, "0", "25", "50", "75", "0", kStage2}));
}

TEST(AnalysisRun, ProgressOfOneResidue) {
  const RunResult run = Analyse("a");
  EXPECT_EQ(run.outcome, RunOutcome::Completed);
  EXPECT_EQ(run.calls, (Calls{kStage1, "0", "50", "0", kStage2}));
  EXPECT_NE(run.output.find("Unit 1     Position: 1--0     Length: 0\n"), std::string::npos);
}

TEST(AnalysisRun, ProgressOfRegionOfOneLetter) {
  const RunResult run = Analyse("aa");
  EXPECT_EQ(run.calls, (Calls{kStage1, "0", "33", "66", "0", kStage2, "25", "75"}));
}

TEST(AnalysisRun, ProgressOf200ResiduesSkipsRowsUntilThePercentageGrows) {
  std::string input;
  for (int k = 0; k < 50; ++k) input += "acgt";
  const RunResult run = Analyse(input);
  Calls stage1{kStage1};
  // 201 rows share the values 0 to 99: rows 0 to 2 give 0 and row 3 gives 1 (300 / 201), so a
  // repeated value is not sent again.
  for (int p = 0; p < 100; ++p) stage1.push_back(std::to_string(p));
  ASSERT_GT(run.calls.size(), stage1.size());
  EXPECT_EQ(Calls(run.calls.begin(), run.calls.begin() + static_cast<std::ptrdiff_t>(stage1.size())), stage1);
  EXPECT_EQ(run.calls[stage1.size()], "0");
  EXPECT_EQ(run.calls[stage1.size() + 1], kStage2);
  // Starts at stage 2's second percentage, so that k - 1 is never the stage text, on which stoi
  // would throw.
  for (std::size_t k = stage1.size() + 3; k < run.calls.size(); ++k)
    EXPECT_LT(std::stoi(run.calls[k - 1]), std::stoi(run.calls[k]));
  EXPECT_EQ(run.calls.back(), "99");
}

TEST(AnalysisRun, InvalidInputWritesMessageAndReportsNothing) {
  const RunResult run = Analyse("acgtacgtx");
  EXPECT_EQ(run.outcome, RunOutcome::InvalidInput);
  // The 40 characters are the first two lines, 21 and 19 with their line feeds. The message takes
  // the place of the previous report.
  EXPECT_EQ(run.output.substr(0, 40), "INVALID INPUT DATA! \nFor DNA sequences,\n");
  EXPECT_TRUE(run.calls.empty());
}

TEST(AnalysisRun, EmptySequenceLeavesOutputAndReportsNothing) {
  AnalysisSettings unknownType;
  // The type is matched with its case: with lower-case protein, MKV ends as an empty sequence, not
  // as invalid input.
  unknownType.m_strDataType = "protein";
  for (const auto& [input, settings] : {std::pair{std::string(""), AnalysisSettings{}},
                                        std::pair{std::string("12 34\r\n\t"), AnalysisSettings{}},
                                        std::pair{std::string("MKV"), unknownType}}) {
    const RunResult run = Analyse(input, settings);
    EXPECT_EQ(run.outcome, RunOutcome::EmptySequence);
    EXPECT_EQ(run.output, "previous report");
    EXPECT_TRUE(run.calls.empty());
  }
}

TEST(AnalysisRun, OutOfMemoryBeforeStage1ReportsNothing) {
  // Stage 1 needs two buffers of 2n integers: 8n bytes each, n = 27 here.
  const std::string input = "ccgatcgatcgatcgtcgatcgatcc";
  // The input has 26 letters; n is one more. The limit applies to a single buffer, not to their
  // sum: 216 bytes let both through, 215 do not.
  const RunResult run = Analyse(input, {}, RunLimits{8 * 27 - 1});
  EXPECT_EQ(run.outcome, RunOutcome::OutOfMemory);
  EXPECT_EQ(run.output, "previous report");
  EXPECT_TRUE(run.calls.empty());
  // Exactly enough for stage 1: the run gets as far as stage 2's tables.
  const RunResult stage1Only = Analyse(input, {}, RunLimits{8 * 27});
  EXPECT_EQ(stage1Only.outcome, RunOutcome::OutOfMemory);
  EXPECT_EQ(stage1Only.calls.front(), kStage1);
}

TEST(AnalysisRun, OutOfMemoryInStage2LeavesOutputAsItWas) {
  // The region has m = 25: its tables need 4 * 25 * 25 bytes each.
  const std::string input = "ccgatcgatcgatcgtcgatcgatcc";
  // 2,499 bytes are well above stage 1's 216, so the refusal comes at the tables, which are
  // obtained before stage 2's text is sent.
  const RunResult run = Analyse(input, {}, RunLimits{4 * 25 * 25 - 1});
  EXPECT_EQ(run.outcome, RunOutcome::OutOfMemory);
  EXPECT_EQ(run.output, "previous report");
  EXPECT_EQ(run.calls.front(), kStage1);
  EXPECT_EQ(std::count(run.calls.begin(), run.calls.end(), kStage2), 0);
  EXPECT_EQ(Analyse(input, {}, RunLimits{4 * 25 * 25}).outcome, RunOutcome::Completed);
}

TEST(AnalysisRun, AnyScoresRunToTheEnd) {
  // Extreme settings wrap around instead of failing.
  for (std::int32_t value : {std::numeric_limits<std::int32_t>::min(), 0, std::numeric_limits<std::int32_t>::max()}) {
    AnalysisSettings s;
    s.m_nGranularity = s.m_nMatch = s.m_nMismatch = s.m_nIndel = s.m_nIndelUp = value;
    EXPECT_EQ(Analyse("acgtacgtaacgtacgt", s).outcome, RunOutcome::Completed) << value;
  }
}

}  // namespace
}  // namespace mirel
