// A repeat's period, consensus and identity, and with every repeat its edges.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "RecordingSink.h"
#include "mirel/Analysis.h"

namespace mirel {
namespace {

struct ProfileCase {
  const char* why;
  const char* record;
  std::int32_t period;
  const char* consensus;
  double identity;
};

class RepeatDescription : public testing::TestWithParam<ProfileCase> {};

TEST_P(RepeatDescription, OfTheBestRegion) {
  const ProfileCase& c = GetParam();
  test::RecordingSink sink;
  const RecordAnalysis analysis = AnalyseRecord(c.record, {}, {}, sink);
  ASSERT_EQ(analysis.repeats.size(), 1u);
  const FoundRepeat& repeat = analysis.repeats[0];
  EXPECT_EQ(repeat.period, c.period) << c.why;
  EXPECT_EQ(repeat.consensus, c.consensus) << c.why;
  EXPECT_NEAR(repeat.identity, c.identity, 0.06) << c.why;
  if (c.period > 0) {
    EXPECT_DOUBLE_EQ(repeat.Copies(), static_cast<double>(repeat.letters.size()) / c.period) << c.why;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatDescription,
    testing::Values(
        ProfileCase{"exact copies", "gcgatcgatcgatcgatcgatta", 4, "cgat", 100.0},
        // Units cgat cgat cgat cgt cgat cgat c: the short unit lacks a letter,
        // a column of the alignment that no letter matches: 24 of 25.
        ProfileCase{"a deletion in one unit", "ccgatcgatcgatcgtcgatcgatcc", 4, "cgat", 96.0},
        // The third unit holds an extra g, the first lacks an a: 55 of the 56
        // letters and the one skipped consensus letter match.
        ProfileCase{"an insertion in one unit stays out of the consensus",
                    "ttagcatgctaagcatgctaagcagtgctaagcatgctaagcatgctaagcatgctacc", 9, "taagcatgc", 96.5},
        ProfileCase{"a substitution in one unit", "ggacgttaacgttaacgttaacgataacgttaacgttacc", 6, "acgtta", 97.2},
        // The first unit, whose letters make the first columns, lacks the a:
        // 23 of 24 columns.
        ProfileCase{"a deletion in the first unit", "ggcgtcgatcgatcgatcgatcgattt", 4, "cgat", 95.8},
        ProfileCase{"no repeat: no letter", "ac", 0, "", 0.0}),
    [](const testing::TestParamInfo<ProfileCase>& info) { return std::to_string(info.index); });

// A microsatellite with a few substitutions, insertions and deletions (one
// letter in 50): the unit alignment's path keeps multiples of the period over
// long stretches and changes phase at indels; the consensus is still one
// copy, the period its length, and the identity near the 98 % of letters
// left as they were.
TEST(RepeatDescription, MicrosatelliteWithIndelsHasOneCopyAsConsensus) {
  struct MicrosatelliteCase {
    const char* unit;
    std::uint32_t seed;
  };
  for (const MicrosatelliteCase& c :
       {MicrosatelliteCase{"ca", 1}, MicrosatelliteCase{"ca", 2}, MicrosatelliteCase{"ga", 4},
        MicrosatelliteCase{"ga", 5}, MicrosatelliteCase{"cag", 2}, MicrosatelliteCase{"tc", 6},
        MicrosatelliteCase{"aat", 2}, MicrosatelliteCase{"ac", 3}}) {
    std::mt19937 random(c.seed);
    const auto anyLetter = [&] { return "acgt"[random() % 4]; };
    std::string record;
    for (int k = 0; k < 150; ++k) record += anyLetter();
    const std::string unit = c.unit;
    for (int copy = 0; copy < 200; ++copy) {
      for (const char letter : unit) {
        switch (random() % 150) {  // one letter in 50 changed
          case 0: record += anyLetter(); break;
          case 1: break;
          case 2: record += std::string{letter, anyLetter()}; break;
          default: record += letter;
        }
      }
    }
    for (int k = 0; k < 150; ++k) record += anyLetter();

    test::RecordingSink sink;
    const RecordAnalysis analysis = AnalyseRecord(record, {}, {}, sink);
    ASSERT_EQ(analysis.repeats.size(), 1u);
    const FoundRepeat& repeat = analysis.repeats[0];
    EXPECT_TRUE(repeat.consensus.size() == unit.size() && (unit + unit).find(repeat.consensus) != std::string::npos)
        << c.unit << ", seed " << c.seed << ": " << repeat.consensus;
    EXPECT_GT(repeat.identity, 95.0) << c.unit << ", seed " << c.seed;
    EXPECT_EQ(repeat.period, static_cast<std::int32_t>(unit.size())) << c.unit << ", seed " << c.seed;
  }
}

// Each unit as a row over every column, '-' where it has no letter.
std::vector<std::string> UnitRows(const FoundRepeat& repeat, const UnitColumns& columns) {
  std::vector<std::string> rows;
  std::size_t letter = 0;
  for (const PeriodicUnit& unit : repeat.units) {
    std::string row(columns.letters.size(), '-');
    for (char c : repeat.UnitLetters(unit)) row[static_cast<std::size_t>(columns.ofLetter[letter++])] = c;
    rows.push_back(row);
  }
  return rows;
}

TEST(LayOutUnits, LettersColumnUnderColumnAsThePathPairsThem) {
  struct LayoutCase {
    const char* record;
    std::vector<std::string> rows;
    std::string columnLetters;
  };
  for (const LayoutCase& c : {
           LayoutCase{"ccgatcgatcgatcgtcgatcgatcc", {"cgat", "cgat", "cgat", "cg-t", "cgat", "cgat", "c---"}, "cgat"},
           LayoutCase{"ttagcatgctaagcatgctaagcagtgctaagcatgctaagcatgctaagcatgctacc",
                      {"t-agca-tgc", "taagca-tgc", "taagcagtgc", "taagca-tgc", "taagca-tgc", "taagca-tgc",
                       "ta--------"},
                      "taagca-tgc"},
           LayoutCase{"ac", {}, ""}}) {
    test::RecordingSink sink;
    const RecordAnalysis analysis = AnalyseRecord(c.record, {}, {}, sink);
    ASSERT_EQ(analysis.repeats.size(), 1u);
    const FoundRepeat& repeat = analysis.repeats[0];
    const UnitColumns columns = LayOutUnits(repeat);
    EXPECT_EQ(columns.letters, c.columnLetters) << c.record;
    if (c.rows.empty()) {
      EXPECT_TRUE(columns.ofLetter.empty()) << c.record;
      continue;
    }
    EXPECT_EQ(UnitRows(repeat, columns), c.rows) << c.record;
    std::string consensus = columns.letters;
    std::erase(consensus, kNoConsensusLetter);
    EXPECT_EQ(consensus, repeat.consensus) << c.record;
  }
}

}  // namespace
}  // namespace mirel
