/*
 * Checks how ApplySettings writes a set of chosen values into an AnalysisSettings: numbers go in
 * unchanged, texts that are not accepted give way to defaults, and the score table comes from a
 * built-in matrix or from a file. The call returns false when the chosen file gives no valid
 * table, and even then the other fields are written. Several cases start from Stale(), whose
 * values make an untouched field visible, while the case that rewrites its file carries one
 * settings object through all its calls.
 */
#include "ApplySettings.h"

#include <gtest/gtest.h>

#include <limits>

#include "mirel/Settings.h"
#include "matrixfile/MatrixExpectations.h"
#include "matrixfile/ScratchFolder.h"

namespace mirel {
namespace {

using test::MatrixDifferences;
using test::MatrixOf;

// Settings whose every field differs from what any case applies, so that a
// field left untouched shows up.
AnalysisSettings Stale() {
  AnalysisSettings settings;
  settings.m_nGranularity = settings.m_nMatch = settings.m_nMismatch = 55;
  settings.m_nIndel = settings.m_nIndelUp = 55;
  // The table is filled too, so an entry that a load does not replace shows up in
  // MatrixDifferences.
  settings.m_nMatrix.fill(55);
  settings.m_strMatrixName = settings.m_strDataType = settings.m_strMatrixFile = "stale";
  return settings;
}

// Texts must match exactly, in case and blanks. An unknown data type becomes DNA and an unknown
// matrix name PAM120, each without affecting the other: protein with PAM250 gives DNA with PAM250.
// A repair still returns true, and the table is loaded for DNA and RNA as well.
TEST(ApplySettings, RepairsTextsThatAreNotAccepted) {
  struct Case {
    const char* dataType;
    const char* matrixName;
    const char* expectedType;
    const char* expectedName;
  };
  const Case cases[] = {
      {"Protein", "PAM120", "Protein", "PAM120"},
      {"RNA", "BLOSUM45", "RNA", "BLOSUM45"},
      {"DNA", "BLOSUM62", "DNA", "BLOSUM62"},
      {"protein", "PAM250", "DNA", "PAM250"},
      {"", "PAM40", "DNA", "PAM40"},
      {"DNA ", "BLOSUM80", "DNA", "BLOSUM80"},
      {"Protein", "pam120", "Protein", "PAM120"},
      {"Protein", "BLOSUM 62", "Protein", "PAM120"},
      {"Protein", "", "Protein", "PAM120"},
      {"Protein", "SELF DEFINED ", "Protein", "PAM120"},
      {"Protein", "self defined", "Protein", "PAM120"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dataType) + " / " + c.matrixName);
    AnalysisSettings settings = Stale();
    EXPECT_TRUE(ApplySettings(settings, {.dataType = c.dataType, .matrixName = c.matrixName}));
    EXPECT_EQ(settings.m_strDataType, c.expectedType);
    EXPECT_EQ(settings.m_strMatrixName, c.expectedName);
    // Checks the table as well as the name, since a repaired name could otherwise stand beside the
    // old table. expectedName must be a built-in name, because the search result is dereferenced.
    EXPECT_EQ(MatrixDifferences(settings.m_nMatrix, *FindBuiltinMatrix(c.expectedName)), "");
  }
}

TEST(ApplySettings, TakesTheNumbersAsTheyAre) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Numbers {
    std::int32_t granularity, match, mismatch, indel;
  };
  // No range or sign is enforced: the int32 limits and even a positive mismatch pass through as
  // given.
  for (const Numbers& n : {Numbers{-3, 7, -4, -20}, Numbers{0, 0, 0, 0}, Numbers{kMin, kMax, kMax, kMin}}) {
    AnalysisSettings settings = Stale();
    ApplySettings(settings, {.granularity = n.granularity,
                              .match = n.match,
                              .mismatch = n.mismatch,
                              .indel = n.indel,
                              .matrixFile = ""});
    EXPECT_EQ(settings.m_nGranularity, n.granularity);
    EXPECT_EQ(settings.m_nMatch, n.match);
    EXPECT_EQ(settings.m_nMismatch, n.mismatch);
    EXPECT_EQ(settings.m_nIndel, n.indel);
    EXPECT_EQ(settings.m_nIndelUp, n.indel);
    EXPECT_EQ(settings.m_strMatrixFile, "") << "the file text is kept even when empty and unused";
  }
}

TEST(ApplySettings, LoadedTablesReachTheScoring) {
  struct Case {
    const char* name;
    char a, b;
    std::int32_t pair, gap;
  };
  const Case cases[] = {
      {"PAM120", 'W', 'W', 12, -8}, {"PAM120", 'A', 'R', -3, -8},  {"PAM250", 'W', 'W', 17, -8},
      {"PAM250", 'C', 'C', 12, -8}, {"BLOSUM45", 'B', 'Z', 0, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.a + c.b);
    AnalysisSettings settings;
    ApplySettings(settings, {.dataType = "Protein", .matrixName = c.name});
    EXPECT_EQ(PairScore(settings, c.a, c.b), c.pair);
    // No case sets indel, so the gap scores follow the loaded table: -8 with the PAM matrices, -5
    // with BLOSUM45.
    EXPECT_EQ(GapScoreUp(settings, c.a), c.gap);
    EXPECT_EQ(GapScoreLeft(settings, c.b), c.gap);
  }
}

class ApplySelfDefined : public testing::Test {
 protected:
  test::ScratchFolder m_folder;
};

TEST_F(ApplySelfDefined, ReadsTheFileWhateverTheDataType) {
  const std::string path = m_folder.Write("own.mat", "A *\nA 9 -2\n* -2 1\n");
  const ScoreMatrix expected = MatrixOf({{'A', 'A', 9}, {'A', '*', -2}, {'*', 'A', -2}, {'*', '*', 1}});
  // The matrix name alone decides that the file is read: DNA gets the same table as Protein.
  for (const char* dataType : {"Protein", "DNA"}) {
    SCOPED_TRACE(dataType);
    AnalysisSettings settings = Stale();
    EXPECT_TRUE(ApplySettings(settings, {.granularity = -2,
                                           .indel = -12,
                                           .dataType = dataType,
                                           .matrixName = "SELF DEFINED",
                                           .matrixFile = path}));
    EXPECT_EQ(settings.m_strMatrixName, "SELF DEFINED");
    EXPECT_EQ(settings.m_strMatrixFile, path);
    EXPECT_EQ(MatrixDifferences(settings.m_nMatrix, expected), "");
  }
}

TEST_F(ApplySelfDefined, FileNotValidStillTakesEverythingElse) {
  // The z line makes the file not valid, yet its 4 still lands on A/A over the 3 read before it.
  // The expected table is therefore A/A = 4: what was read is kept, not cleared.
  const std::string notValid = m_folder.Write("broken.mat", "A\nA 3\nz 4\n");
  struct Case {
    const char* what;
    std::string path;
    ScoreMatrix expected;
  };
  // The three paths with no file to read give ScoreMatrix{}, neither the stale 55s nor the PAM120
  // that an unknown name falls back to.
  for (const Case& c : {Case{"not valid", notValid, MatrixOf({{'A', 'A', 4}})},
                        Case{"missing", m_folder.Path("missing.mat"), ScoreMatrix{}},
                        Case{"folder", m_folder.Path(""), ScoreMatrix{}}, Case{"empty path", "", ScoreMatrix{}}}) {
    SCOPED_TRACE(c.what);
    AnalysisSettings settings = Stale();
    EXPECT_FALSE(ApplySettings(settings, {.granularity = -4,
                                            .match = 8,
                                            .mismatch = -9,
                                            .indel = -30,
                                            .dataType = "Protein",
                                            .matrixName = "SELF DEFINED",
                                            .matrixFile = c.path}));
    // Name and path stay as chosen after a failure, so only the return value tells a caller that
    // the file was not valid.
    EXPECT_EQ(settings.m_strMatrixName, "SELF DEFINED");
    EXPECT_EQ(settings.m_strMatrixFile, c.path);
    EXPECT_EQ(MatrixDifferences(settings.m_nMatrix, c.expected), "");
    EXPECT_EQ(settings.m_strDataType, "Protein");
    EXPECT_EQ(settings.m_nGranularity, -4);
    // The single indel value also fills m_nIndelUp.
    EXPECT_EQ(settings.m_nIndelUp, -30);
  }
}

TEST_F(ApplySelfDefined, EveryCallReadsTheFileAfresh) {
  const std::string path = m_folder.Write("own.mat", "A\nA 1\n");
  // These settings are reused by the calls below, so the check after the second load also shows
  // that A/A = 1 from the first is gone.
  AnalysisSettings settings;
  EXPECT_TRUE(ApplySettings(settings, {.dataType = "Protein", .matrixName = "SELF DEFINED", .matrixFile = path}));
  EXPECT_EQ(MatrixDifferences(settings.m_nMatrix, MatrixOf({{'A', 'A', 1}})), "");

  m_folder.Write("own.mat", "R\nR 2\n");
  EXPECT_TRUE(ApplySettings(settings, {.dataType = "Protein", .matrixName = "SELF DEFINED", .matrixFile = path}));
  EXPECT_EQ(MatrixDifferences(settings.m_nMatrix, MatrixOf({{'R', 'R', 2}})), "");

  m_folder.Write("own.mat", "R\nR 2\nx 3\n");
  EXPECT_FALSE(ApplySettings(settings, {.dataType = "Protein", .matrixName = "SELF DEFINED", .matrixFile = path}));

  // Back to a built-in table: the file's entries are all replaced.
  EXPECT_TRUE(ApplySettings(settings, {.dataType = "Protein", .matrixName = "PAM120", .matrixFile = path}));
  // The path passed still names the file that is not valid, but the call returned true: with a
  // built-in name the file has no part in the result.
  EXPECT_EQ(MatrixDifferences(settings.m_nMatrix, *FindBuiltinMatrix("PAM120")), "");
}

}  // namespace
}  // namespace mirel
