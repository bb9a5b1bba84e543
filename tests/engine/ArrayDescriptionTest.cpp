// Every repeat as one tandem array: where its copies begin and end, its
// period, consensus and copies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RecordingSink.h"
#include "common/SyntheticSequence.h"
#include "mirel/Analysis.h"

namespace mirel {
namespace {

using test::RandomResidues;
using test::Repeated;

// A flank letter may continue the copies by chance, so an edge may lie this
// far out; a region search's edges used to lie 5 to 20 letters out.
constexpr std::int32_t kEdgeSlack = 2;

// Both positions are one-based and inclusive, so an array of 10 letters that starts at 201 has
// last = 210.
struct Array {
  std::int32_t first;
  std::int32_t last;
  std::string unit;
};

// One record and the arrays planted in it, listed in record order because the test pairs them with
// the found repeats by index. The text in why is printed with each failed expectation.
struct ArrayCase {
  const char* why;
  std::string record;
  std::vector<Array> arrays;
};

// The unit's copies with letter k of copy c changed as the edits say:
// 's' substitutes, 'd' deletes, 'i' inserts a letter after it.
std::string Edited(const std::string& unit, int copies, const std::vector<std::tuple<int, int, char>>& edits) {
  // Copies and letters are both counted from zero, so {1, 4, 's'} changes the fifth letter of the
  // second copy.
  std::string letters;
  for (int c = 0; c < copies; ++c) {
    for (int k = 0; k < static_cast<int>(unit.size()); ++k) {
      char letter = unit[static_cast<std::size_t>(k)];
      char edit = '\0';
      // The whole list is scanned for each letter, so if two edits name the same copy and letter,
      // the later one wins.
      for (const auto& [copy, at, what] : edits)
        if (copy == c && at == k) edit = what;
      if (edit == 'd') continue;
      // The new letter is certain to differ from the old: 'a' becomes 'c', and every other letter
      // becomes 'a'.
      if (edit == 's') letter = letter == 'a' ? 'c' : 'a';
      letters += letter;
      if (edit == 'i') letters += 'g';
    }
  }
  return letters;
}

// Letters to their one-based position after a prefix.
std::int32_t After(const std::string& prefix) { return static_cast<std::int32_t>(prefix.size()) + 1; }

std::vector<ArrayCase> Cases() {
  std::vector<ArrayCase> cases;
  {
    const std::string before = RandomResidues(200, 1);
    // Twelve copies of 10 letters make 120, so the array runs from 201 to 320, which is 119 past
    // its start.
    cases.push_back({"exact copies between random flanks",
                     before + Repeated("acgttgcaat", 12) + RandomResidues(200, 2),
                     {{After(before), After(before) + 119, "acgttgcaat"}}});
  }
  {
    const std::string unit = "tgacctgatcggattcc";
    const std::string before = RandomResidues(150, 3);
    // The deletion and the insertion cancel out, leaving 8 * 17 = 136 letters. The expected end is
    // still taken from the edited string, so it stays right if the edits change.
    const std::string array = Edited(unit, 8, {{1, 4, 's'}, {3, 9, 'd'}, {5, 2, 'i'}, {6, 12, 's'}});
    cases.push_back({"substitutions, a deletion and an insertion keep the unit",
                     before + array + RandomResidues(150, 4),
                     {{After(before), After(before) + static_cast<std::int32_t>(array.size()) - 1, unit}}});
  }
  {
    const std::string before = RandomResidues(100, 5);
    cases.push_back({"a microsatellite", before + Repeated("ca", 30) + RandomResidues(100, 6),
                     {{After(before), After(before) + 59, "ca"}}});
  }
  {
    const std::string first = RandomResidues(45, 7);
    const std::string second = RandomResidues(30, 8);
    const std::string before = RandomResidues(500, 29);
    // Holds everything ahead of the second array, so After(between) is that array's start: 500 +
    // 45 * 40 + 1500 + 1 = 3801.
    const std::string between = before + Repeated(first, 40) + RandomResidues(1500, 10);
    cases.push_back({"neighbouring arrays of other units stay apart",
                     between + Repeated(second, 40) + RandomResidues(200, 11),
                     {{After(before), After(before) + 45 * 40 - 1, first},
                      {After(between), After(between) + 30 * 40 - 1, second}}});
  }
  {
    const std::string unit = RandomResidues(26, 12);
    const std::string before = RandomResidues(300, 33);
    // The same unit returns after 400 random letters. The arrays lie at 301 to 560 and 961 to
    // 1220, and must not be joined into one although their units agree.
    const std::string between = before + Repeated(unit, 10) + RandomResidues(400, 14);
    cases.push_back({"neighbouring arrays of one unit stay apart", between + Repeated(unit, 10) + RandomResidues(300, 15),
                     {{After(before), After(before) + 259, unit}, {After(between), After(between) + 259, unit}}});
  }
  // With no flank in front, first is 1, which also turns on the exact check of the start at the
  // end of the test.
  cases.push_back({"a repeat at the record's start takes its first residue",
                   Repeated("cag", 30) + RandomResidues(200, 16), {{1, 90, "cag"}}});
  {
    const std::string before = RandomResidues(300, 17);
    // The R stands between copies 15 and 16, giving 45 + 1 + 42 = 88 letters that must come back
    // as one array.
    cases.push_back({"an ambiguity letter inside an array is a mismatch",
                     before + Repeated("cag", 15) + "R" + Repeated("cag", 14) + RandomResidues(300, 18),
                     {{After(before), After(before) + 87, "cag"}}});
    // The run of N has exactly the length kCutNRun, and the 45 letters on either side are expected
    // as two separate arrays.
    const std::string gap = before + Repeated("cag", 15) + std::string(kCutNRun, 'N');
    cases.push_back({"a gap of N cuts an array", gap + Repeated("cag", 15) + RandomResidues(300, 18),
                     {{After(before), After(before) + 44, "cag"}, {After(gap), After(gap) + 44, "cag"}}});
  }
  return cases;
}

// Doubling b puts each of its rotations somewhere inside: "cag" gives "cagcag", which contains
// "agc" and "gca". The size check keeps out shorter substrings.
bool IsRotationOf(const std::string& a, const std::string& b) {
  return a.size() == b.size() && (b + b).find(a) != std::string::npos;
}

TEST(ArrayDescription, EdgesPeriodConsensusAndCopies) {
  for (const ArrayCase& c : Cases()) {
    RecordOptions options;
    options.allRegions = true;
    options.unscorable = UnscorableTreatment::Score;
    options.maxPeriod = kDefaultMaxPeriod;
    test::RecordingSink sink;
    const RecordAnalysis analysis = AnalyseRecord(c.record, {}, options, sink);
    // The loop below indexes both lists with k, so a differing count has to end the test here.
    ASSERT_EQ(analysis.repeats.size(), c.arrays.size()) << c.why;
    for (std::size_t k = 0; k < c.arrays.size(); ++k) {
      const FoundRepeat& found = analysis.repeats[k];
      const Array& planted = c.arrays[k];
      // The region counts from zero with an exclusive end. Its start therefore needs one added to
      // become one-based, while its end already equals the one-based last position.
      const std::int32_t first = found.region.start + 1;
      EXPECT_LE(std::abs(first - planted.first), kEdgeSlack) << c.why << ": starts at " << first;
      EXPECT_LE(std::abs(found.region.end - planted.last), kEdgeSlack) << c.why << ": ends at " << found.region.end;
      // An edge moved by a chance flank letter also moves the letter on which the first copy
      // begins, so any rotation of the planted unit is accepted.
      EXPECT_TRUE(IsRotationOf(found.consensus, planted.unit)) << c.why << ": consensus " << found.consensus;
      EXPECT_EQ(found.period, static_cast<std::int32_t>(found.consensus.size())) << c.why;
      // This need not be whole: the array with the R has 88 / 3, about 29.3 copies, and the
      // tolerance of a tenth allows about 2.9 either way.
      const double copies = static_cast<double>(planted.last - planted.first + 1) / static_cast<double>(planted.unit.size());
      EXPECT_NEAR(found.Copies(), copies, 0.1 * copies) << c.why;
      EXPECT_GE(found.score, kDefaultMinScore) << c.why;
    }
    // The slack above would let such an array start at 2 or 3. At the record's edge no flank can
    // blur the start, so it must be exact.
    if (c.arrays.front().first == 1) {
      EXPECT_EQ(analysis.repeats[0].region.start, 0) << c.why;
    }
  }
}

// The consensus begins where the array's first copy begins, whatever
// letter of the unit that is.
TEST(ArrayDescription, ConsensusBeginsWithTheFirstCopy) {
  const std::string record = RandomResidues(100, 21) + "tgca" + Repeated("acgttgcatg", 10) + RandomResidues(100, 22);
  RecordOptions options;
  options.allRegions = true;
  test::RecordingSink sink;
  const RecordAnalysis analysis = AnalyseRecord(record, {}, options, sink);
  ASSERT_EQ(analysis.repeats.size(), 1u);
  const FoundRepeat& found = analysis.repeats[0];
  // The planted copies carry no changes, so the array's opening letters must spell the consensus
  // exactly. A mere rotation, which the test above accepts, fails here.
  EXPECT_EQ(found.consensus, found.letters.substr(0, found.consensus.size()));
}

// With a nucleotide type, ambiguity codes are letters that match nothing:
// N among the four letters scores as a mismatch, and is no match for itself.
TEST(ArrayDescription, AmbiguityCodesMatchNothing) {
  RecordOptions options;
  options.allRegions = true;
  options.unscorable = UnscorableTreatment::Score;
  test::RecordingSink sink;
  // If equal codes matched, the run of N would be a perfect array of period 1 and the RY stretch
  // one of period 2.
  const RecordAnalysis ns = AnalyseRecord(RandomResidues(50, 23) + "NNNNNNNNN" + RandomResidues(50, 24) +
                                              "RYRYRYRYRYRYRYRYRYRYRYRYRYRYRYRYRYRY" + RandomResidues(50, 25),
                                          {}, options, sink);
  EXPECT_TRUE(ns.repeats.empty());
  // Ambiguity codes belong to the nucleotide alphabet here, so they are not counted as foreign.
  EXPECT_EQ(ns.foreignCharacters, 0);
}

}  // namespace
}  // namespace mirel
