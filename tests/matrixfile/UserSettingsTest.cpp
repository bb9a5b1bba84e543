/*
 * Tests how CheckSettings turns a user's values into checked ones, or refuses them with a
 * SettingsError. One test runs a table of bad values and compares the message and kind of each
 * refusal, another looks at the defaults with and without the search for all regions. The last
 * feeds matching inputs to CheckSettings and ApplySettings and expects equal engine settings, so a
 * change to one of the two paths alone shows up here.
 */
#include "mirel/UserSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ApplySettings.h"
#include "ScratchFolder.h"
#include "tests/common/SameSettings.h"

namespace mirel {
namespace {

// One row of the table: the input, and the exact kind and message that its refusal must carry.
struct Refusal {
  UserSettings values;
  SettingsError::Kind kind;
  std::string words;
};

TEST(CheckSettings, RefusesTheFirstWrongValueInWords) {
  using Kind = SettingsError::Kind;
  // NaN compares false with every number, so a check written as "value <= 0" would let it through.
  // Infinity is above 0 and still has to be refused, hence a row for each.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Fields left out of a row keep their defaults, so a row normally breaks one rule. Rows with two
  // faults pin the order of the checks: with match 0 and indel -1 the message must be about match,
  // although indel is not below the default granularity of -1 either.
  const Refusal refusals[] = {
      {{.type = "dns"}, Kind::Value, "--type: 'dns' is not DNA, RNA or Protein"},
      {{.granularity = 0}, Kind::Value, "--granularity: '0' is not a whole number from -100 to -1"},
      // Beyond what 32 bits hold: refused, not wrapped into the range.
      {{.granularity = 1LL << 32}, Kind::Value, "--granularity: '4294967296' is not a whole number from -100 to -1"},
      {{.match = 101}, Kind::Value, "--match: '101' is not a whole number from 1 to 100"},
      {{.mismatch = 0}, Kind::Value, "--mismatch: '0' is not a whole number from -100 to -1"},
      {{.indel = -101}, Kind::Value, "--indel: '-101' is not a whole number from -100 to -1"},
      {{.type = "Protein", .matrix = "SELF DEFINED"},
       Kind::Value,
       "--matrix: 'SELF DEFINED' is not PAM40, PAM120, PAM250, BLOSUM45, BLOSUM62 or BLOSUM80"},
      {{.type = "Protein", .matrix = "PAM40", .matrixFile = "m.txt"}, Kind::Value, "--matrix excludes --matrix-file"},
      {{.onInvalid = "drop"}, Kind::Value, "--on-invalid: 'drop' is not refuse, split or score"},
      {{.all = true, .minScore = 0}, Kind::Value, "--min-score: '0' is not a whole number from 1 to 2147483647"},
      {{.maxPeriod = -1}, Kind::Value, "--max-period: '-1' is not a whole number from 0 to 2147483647"},
      {{.all = true, .maxEValue = 0}, Kind::Value, "--max-evalue: '0' is not a number above 0"},
      {{.all = true, .maxEValue = nan}, Kind::Value, "--max-evalue: 'nan' is not a number above 0"},
      {{.all = true, .maxEValue = std::numeric_limits<double>::infinity()},
       Kind::Value,
       "--max-evalue: 'inf' is not a number above 0"},
      {{.granularity = -10, .indel = -10}, Kind::Value,
       "--indel: must be less than --granularity (-10 is not below -10)"},
      {{.matrix = "BLOSUM62"}, Kind::Value, "--matrix: a substitution matrix is used only with --type Protein"},
      {{.type = "RNA", .matrixFile = "m.txt"},
       Kind::Value,
       "--matrix-file: a substitution matrix is used only with --type Protein"},
      {{.maxEValue = 1e-3}, Kind::Value, "--max-evalue: applies with --all only: the best region has no E-value"},
      // Values are checked before the pairs of values, and the file last.
      {{.match = 0, .indel = -1}, Kind::Value, "--match: '0' is not a whole number from 1 to 100"},
      {{.indel = -1, .matrixFile = "no such file"}, Kind::Value,
       "--indel: must be less than --granularity (-1 is not below -1)"},
      {{.type = "protein", .matrixFile = "no such file"}, Kind::MatrixFile,
       "no such file: The matrix file is not valid!"},
  };
  for (const Refusal& refusal : refusals) {
    try {
      CheckSettings(refusal.values);
      // Reached only if nothing was thrown. It records the failure without leaving the loop, so
      // the remaining rows still run.
      ADD_FAILURE() << "accepted: " << refusal.words;
    } catch (const SettingsError& error) {
      // As words is a std::string, this compares the text and not pointers. The whole message has
      // to match, so rewording one means changing its row too.
      EXPECT_EQ(error.what(), refusal.words);
      EXPECT_EQ(error.kind(), refusal.kind) << refusal.words;
    }
  }
}

TEST(CheckSettings, DefaultsFollowTheKindOfSearch) {
  const CheckedSettings best = CheckSettings({});
  EXPECT_FALSE(best.record.allRegions);
  EXPECT_EQ(best.record.maxPeriod, 0);
  EXPECT_EQ(best.record.unscorable, UnscorableTreatment::Refuse);
  EXPECT_EQ(best.record.minBestScore, std::numeric_limits<std::int32_t>::min()) << "the best region has no minimum";
  EXPECT_FALSE(best.record.evalues);

  const CheckedSettings every = CheckSettings({.all = true});
  EXPECT_TRUE(every.record.allRegions);
  // An unset period becomes the default only with all; the best-region search above gets 0, which
  // means no limit.
  EXPECT_EQ(every.record.maxPeriod, kDefaultMaxPeriod);
  EXPECT_EQ(every.record.unscorable, UnscorableTreatment::Score);
  EXPECT_EQ(every.record.minScore, kDefaultMinScore);
  EXPECT_TRUE(every.record.evalues);
  EXPECT_EQ(every.record.floorEValue, 0);

  // Sets each value explicitly to show that none is replaced by a default. The 0 for maxPeriod
  // must stay distinct from an unset one, and "SPLIT" shows that case does not matter.
  const CheckedSettings chosen =
      CheckSettings({.onInvalid = "SPLIT", .all = true, .minScore = 40, .maxPeriod = 0, .maxEValue = 0.01});
  EXPECT_EQ(chosen.record.unscorable, UnscorableTreatment::Split);
  EXPECT_EQ(chosen.record.maxPeriod, 0) << "0 asks for no limit, also with all";
  EXPECT_EQ(chosen.record.minScore, 40);
  EXPECT_EQ(chosen.record.floorEValue, 0) << "a minimum score sets how far down the search goes";

  // Without a minimum score, the E-value limit itself becomes the floor; with minScore 40 above,
  // the same 0.01 left it at 0.
  EXPECT_EQ(CheckSettings({.all = true, .maxEValue = 0.01}).record.floorEValue, 0.01);
  // Without all, the minimum goes to minBestScore, the field that otherwise holds the lowest
  // 32-bit value.
  EXPECT_EQ(CheckSettings({.minScore = 40}).record.minBestScore, 40);
}

// The engine's settings from the checked values are those that the desktop
// program applies from the same values, the loaded table included.
TEST(CheckSettings, GivesTheSettingsThatTheDesktopProgramApplies) {
  // Has to outlive the loop below, because its destructor deletes the matrix file that the last
  // case names.
  test::ScratchFolder folder;
  // A two-symbol table: A with A scores 7, A with R scores -2 and R with R scores 5.
  const std::string file = folder.Write("own.txt", "   A  R\nA  7 -2\nR -2  5\n");
  struct Case {
    UserSettings values;
    SettingsRequest request;
  };
  // Each pair states the same choice in both forms. The user's side may be in lower case, as "rna"
  // for "RNA", and gives a matrix file alone, where the request also needs the name "SELF
  // DEFINED".
  const Case cases[] = {
      {{}, {}},
      {{.type = "rna", .granularity = -4, .match = 3, .mismatch = -7, .indel = -9},
       {.granularity = -4, .match = 3, .mismatch = -7, .indel = -9, .dataType = "RNA"}},
      {{.type = "Protein", .matrix = "blosum45"}, {.dataType = "Protein", .matrixName = "BLOSUM45"}},
      {{.type = "Protein", .matrixFile = file},
       {.dataType = "Protein", .matrixName = "SELF DEFINED", .matrixFile = file}},
  };
  for (const Case& c : cases) {
    AnalysisSettings applied;
    // ASSERT leaves the test at once, since settings that were not applied would make the
    // comparison meaningless.
    ASSERT_TRUE(ApplySettings(applied, c.request));
    test::ExpectSameSettings(CheckSettings(c.values).Analysis(), applied);
  }
}

}  // namespace
}  // namespace mirel
