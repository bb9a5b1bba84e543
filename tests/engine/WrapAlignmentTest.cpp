// Letters aligned with copies of a consensus, and the consensus that the
// alignment supports.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <tuple>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/ScoringScheme.h"
#include "engine/description/Consensus.h"
#include "engine/description/ScorePieces.h"
#include "engine/description/WrapAlignment.h"

namespace mirel {
namespace {

// Straightforwardly: for every letter the copies may begin with, the letters
// aligned with that many copies written out, ending anywhere; the fewest
// edits, then the most matches, as edits * (letters + 1) - matches.
std::int64_t ReferenceCost(const std::string& letters, const std::string& consensus) {
  // An edit weighs more than all possible matches together, so the smallest sum has the fewest
  // edits first and the most matches second. With 16 letters an edit costs 17: one edit and 15
  // matches give 2, while two edits give at least 18.
  const auto edit = static_cast<std::int64_t>(letters.size()) + 1;
  std::int64_t best = INT64_MAX;
  for (std::size_t begin = 0; begin < consensus.size(); ++begin) {
    std::string copies;
    // Long enough for any best alignment: substituting every letter needs at most as many edits as
    // there are letters, so a best one skips no more copy letters than that and uses at most twice
    // the letters' count.
    while (copies.size() < 2 * letters.size() + 2 * consensus.size())
      copies += consensus.substr(begin) + consensus.substr(0, begin);
    std::vector<std::vector<std::int64_t>> cost(letters.size() + 1, std::vector<std::int64_t>(copies.size() + 1));
    // Skipping copy letters at the front is charged, so a free start inside a copy comes only from
    // the loop over begin.
    for (std::size_t k = 0; k <= copies.size(); ++k) cost[0][k] = static_cast<std::int64_t>(k) * edit;
    for (std::size_t i = 1; i <= letters.size(); ++i) {
      cost[i][0] = static_cast<std::int64_t>(i) * edit;
      for (std::size_t k = 1; k <= copies.size(); ++k)
        cost[i][k] = std::min({cost[i - 1][k - 1] + (letters[i - 1] == copies[k - 1] ? -1 : edit),
                               cost[i - 1][k] + edit, cost[i][k - 1] + edit});
    }
    // All letters must be used, hence the last row; the copies may stop at any column without
    // cost.
    best = std::min(best, *std::min_element(cost.back().begin(), cost.back().end()));
  }
  return best;
}

TEST(WrapAlignment, FewestEditsThenMostMatchesAsTheStraightforwardAlignment) {
  std::mt19937 random(11);
  for (int trial = 0; trial < 600; ++trial) {
    const std::string alphabet = trial % 2 == 0 ? "ac" : "acgt";
    const auto anyLetter = [&] { return alphabet[random() % alphabet.size()]; };
    std::string unit;
    // The bound is drawn again at every check, which favours short units. It is at least 1, so the
    // unit is never empty and can serve as a divisor below.
    for (std::size_t k = 0; k < 1 + random() % 6; ++k) unit += anyLetter();
    std::string letters;
    const std::size_t length = 1 + random() % 40;
    for (std::size_t k = random() % unit.size(); letters.size() < length; ++k) {
      // Five draws in eight copy the unit's letter. The others put a random letter in its place,
      // drop it, or add a random letter after it, which can make the text one letter longer than
      // length.
      switch (random() % 8) {
        case 0: letters += anyLetter(); break;
        case 1: break;
        case 2: letters += std::string{unit[k % unit.size()], anyLetter()}; break;
        default: letters += unit[k % unit.size()];
      }
    }
    // Sometimes the consensus is not the letters' unit.
    std::string consensus = unit;
    if (trial % 3 == 0) consensus.insert(random() % (consensus.size() + 1), 1, anyLetter());
    // The last letter is never removed, since an empty consensus has no column to align with.
    if (trial % 5 == 0 && consensus.size() > 1) consensus.erase(random() % consensus.size(), 1);

    // The way back a few letters at a time, across the chunks' ends.
    const CopyAlignment alignment = AlignWithCopies(letters, consensus, static_cast<std::size_t>(1 + trial % 7));
    // Matches never exceed the letter count, so equal sums mean that both the edits and the
    // matches agree.
    const auto edit = static_cast<std::int64_t>(letters.size()) + 1;
    ASSERT_EQ(alignment.edits * edit - alignment.matches, ReferenceCost(letters, consensus))
        << letters << " with copies of " << consensus;

    // Every letter is put somewhere, and the matches are those letters that
    // went to a column of their own letter.
    std::int64_t placed = 0;
    std::int64_t matches = 0;
    for (std::size_t j = 0; j < consensus.size(); ++j) {
      for (const auto& [letter, count] : alignment.columns[j].letters) {
        placed += count;
        if (letter == consensus[j]) matches += count;
      }
      // Letters that fell between columns are counted here and not under a column's letters; the
      // two together must give each letter once.
      for (const auto& place : alignment.columns[j].inserted)
        for (const auto& count : place) placed += count.second;
    }
    EXPECT_EQ(placed, static_cast<std::int64_t>(letters.size())) << letters << " with copies of " << consensus;
    EXPECT_EQ(matches, alignment.matches) << letters << " with copies of " << consensus;
  }
}

TEST(WrapAlignment, ConsensusIsWhatTheCopiesHold) {
  struct ConsensusCase {
    const char* why;
    const char* letters;
    const char* consensus;
    const char* supported;
    std::int64_t edits;
    std::int64_t matches;
  };
  // Some of these have equally good alignments. For "at", replacing c and g in each copy costs the
  // same 8 edits with 8 matches as inserting them, but only the insertions can make the consensus
  // grow to "acgt".
  for (const ConsensusCase& c : {
           ConsensusCase{"exact copies, begun and ended inside a copy", "gtacgtacgtac", "acgt", "acgt", 0, 12},
           ConsensusCase{"a substitution in one copy stays out", "acgtacgtacttacgt", "acgt", "acgt", 1, 15},
           ConsensusCase{"a deletion in one copy costs no letter", "acgtacgtactacgt", "acgt", "acgt", 1, 15},
           ConsensusCase{"an insertion in one copy stays out", "acgtacgtaacgtacgt", "acgt", "acgt", 1, 16},
           ConsensusCase{"a letter that every copy holds is added", "acgtacgtacgtacgt", "act", "acgt", 4, 12},
           ConsensusCase{"letters that every copy holds are added together", "acgtacgtacgtacgt", "at", "acgt", 8, 8},
           ConsensusCase{"a letter that no copy holds goes", "acgtacgtacgtacgt", "acggt", "acgt", 4, 16},
           ConsensusCase{"a consensus of one letter of two grows", "gagagagaga", "a", "ag", 5, 5},
       }) {
    const CopyAlignment alignment = AlignWithCopies(c.letters, c.consensus);
    EXPECT_EQ(alignment.edits, c.edits) << c.why;
    EXPECT_EQ(alignment.matches, c.matches) << c.why;
    EXPECT_EQ(ConsensusOf(alignment), c.supported) << c.why;
  }
}

// Straightforwardly: the best local alignment of the letters with copies of
// the consensus written out from each of its letters, with the analysis's
// scores.
std::int64_t ReferenceLocalScore(const std::string& letters, const std::string& consensus,
                                 const ScoringScheme& scoring) {
  std::int64_t best = 0;
  for (std::size_t begin = 0; begin < consensus.size(); ++begin) {
    std::string copies;
    while (copies.size() < 2 * letters.size() + 2 * consensus.size())
      copies += consensus.substr(begin) + consensus.substr(0, begin);
    // Row 0 and column 0 stay 0, so an alignment may begin at any letter and any copy position
    // without charge.
    std::vector<std::vector<std::int64_t>> cell(letters.size() + 1, std::vector<std::int64_t>(copies.size() + 1, 0));
    for (std::size_t i = 1; i <= letters.size(); ++i) {
      for (std::size_t k = 1; k <= copies.size(); ++k) {
        const char x = letters[i - 1];
        const char c = copies[k - 1];
        // The 0 starts afresh. A skipped letter is charged by its own residue, a skipped copy
        // letter by the copy's. The latter is capped at 0, because the copies go on without end
        // and a positive entry would let skipping them raise the score for ever.
        cell[i][k] = std::max<std::int64_t>(
            {0, cell[i - 1][k - 1] + scoring.PairRow(x)[ResidueCode(c)],
             cell[i - 1][k] + scoring.gapUp[static_cast<std::size_t>(ResidueCode(x))],
             cell[i][k - 1] + std::min(0, scoring.gapLeft[static_cast<std::size_t>(ResidueCode(c))])});
        best = std::max(best, cell[i][k]);
      }
    }
  }
  return best;
}

TEST(WrapAlignment, LocalAsTheStraightforwardAlignment) {
  std::mt19937 random(29);
  for (int trial = 0; trial < 400; ++trial) {
    AnalysisSettings settings;
    if (trial % 3 == 0) {
      settings.m_strDataType = "Protein";
    } else {
      settings.m_nMatch = static_cast<std::int32_t>(1 + random() % 10);
      settings.m_nMismatch = -static_cast<std::int32_t>(1 + random() % 12);
      // Both gap directions get the same score, from -2 to -13.
      settings.m_nIndel = settings.m_nIndelUp = -static_cast<std::int32_t>(2 + random() % 12);
    }
    const ScoringScheme scoring = ResolveScoring(settings);
    const std::string alphabet = settings.IsNucleotide() ? (trial % 2 == 0 ? "ac" : "acgt") : "ARNDW";
    const auto anyLetter = [&] { return alphabet[random() % alphabet.size()]; };
    std::string consensus;
    for (std::size_t k = 0; k < 1 + random() % 6; ++k) consensus += anyLetter();
    std::string letters;
    for (std::size_t k = 0; k < 1 + random() % 30; ++k) {
      letters += random() % 3 == 0 ? anyLetter() : consensus[k % consensus.size()];
    }
    const CopyAlignment alignment =
        AlignLocally(letters, consensus, scoring, static_cast<std::size_t>(1 + trial % 5));
    // Only the score is compared with the reference, as different alignments can share the best
    // one.
    ASSERT_EQ(alignment.score, ReferenceLocalScore(letters, consensus, scoring)) << letters << " with " << consensus;
    // The steps add up to the score and cover the letters aligned.
    std::int64_t sum = 0;
    // There is one step for each aligned letter, so the charge for skipped copy letters must be
    // contained in those steps for the sum to come out.
    for (const CopyAlignment::Step& step : alignment.steps) sum += step.score;
    EXPECT_EQ(sum, alignment.score) << letters << " with " << consensus;
    EXPECT_EQ(alignment.steps.size(), alignment.Letters()) << letters << " with " << consensus;
  }
}

TEST(ScorePieces, CutWhereTheSumFallsBackOrTooFar) {
  struct PiecesCase {
    const char* why;
    std::vector<std::int64_t> steps;
    std::int64_t xDrop;
    std::vector<std::tuple<std::size_t, std::size_t, std::int64_t>> pieces;
  };
  // Pieces are first step, last step and score, both ends included. In the second case the sums
  // run 5, 10, 7, 12, 11: the dip of 3 is within the drop of 4, and the piece ends at its peak,
  // 12, without the last step. In the third they fall from 10 to 4, more than 4, so the piece
  // closes at step 1 and a new one begins at step 3.
  for (const PiecesCase& c : {
           PiecesCase{"nothing rises", {-1, -2, 0}, 10, {}},
           PiecesCase{"a dip shallower than the drop stays inside", {5, 5, -3, 5, -1}, 4, {{0, 3, 12}}},
           PiecesCase{"a dip deeper than the drop cuts", {5, 5, -6, 5, 5}, 4, {{0, 1, 10}, {3, 4, 10}}},
           PiecesCase{"a fall back to the start cuts whatever the drop",
                      {3, -4, 6},
                      std::numeric_limits<std::int64_t>::max(),
                      {{0, 0, 3}, {2, 2, 6}}},
           PiecesCase{"a piece begins at the bottom of the valley after a cut", {6, -7, -2, 4, 4}, 5, {{0, 0, 6}, {3, 4, 8}}},
       }) {
    std::vector<std::tuple<std::size_t, std::size_t, std::int64_t>> pieces;
    for (const ScorePiece& piece : ScorePieces(c.steps, c.xDrop)) pieces.emplace_back(piece.first, piece.last, piece.score);
    EXPECT_EQ(pieces, c.pieces) << c.why;
  }
}

}  // namespace
}  // namespace mirel
