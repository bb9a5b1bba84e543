#pragma once

// Letters aligned with copies of a consensus laid end to end: the
// wrap-around alignment. For letters x_1 … x_n and a consensus c_0 … c_{q−1},
// W(i, j) is the best score of an alignment of x_1 … x_i whose last
// consensus letter is c_j:
//
//   W(0, j) = 0                                   the copies begin at any letter
//   W(i, j) = max { W(i−1, j⊖1) + pair(x_i, c_j)    x_i in the place of c_j
//                   W(i−1, j)   + insert(x_i)       x_i between c_j and c_{j⊕1}
//                   W(i, j⊖1)   + delete(c_j)       c_j skipped
//                   start }
//
// where j⊖1 is j − 1, or q − 1 for j = 0: a copy ends and the next begins, so
// a run of deletions may go round the cycle. Of equal candidates an
// insertion beats a pair, and a deletion or a start must be higher to win.
//  - Over all letters (AlignWithCopies): no start; the alignment ends at the
//    best W(n, j). pair is +1 for equal letters, and every edit (a different
//    letter, an insertion, a deletion) costs n + 1: the fewest edits, then
//    the most matches.
//  - Local (AlignLocally): start = 0 (an empty alignment, which also wins a
//    tie), so the alignment begins and ends anywhere: at the best cell of
//    the table, the first in letter order. pair, insert and delete are the
//    analysis's own scores.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "LetterCounts.h"
#include "engine/core/ScoringScheme.h"

namespace mirel {

// What the alignment put where, by consensus letter.
struct CopyColumn {
  LetterCounts letters;         // aligned here
  std::int64_t deletions = 0;   // copies that skip this letter
  // Letters inserted between this letter and the next, by their place in a
  // copy's run of them there: inserted[k] counts the (k+1)th letters, so its
  // total is the copies whose runs are that long.
  std::vector<LetterCounts> inserted;
};

struct CopyAlignment {
  std::vector<CopyColumn> columns;
  std::int64_t matches = 0;    // letters equal to their consensus letter
  std::int64_t edits = 0;      // substitutions, insertions and deletions
  std::int64_t deletions = 0;
  std::int64_t score = 0;
  // The letters aligned, first to end − 1: all of them over all letters.
  std::size_t first = 0;
  std::size_t end = 0;
  // The consensus letter that the first paired letter takes: where the
  // copies begin.
  std::size_t firstColumn = 0;
  // Local only: each aligned letter in order, with the deletions just before it.
  struct Step {
    std::int64_t score = 0;  // the letter's and those deletions'
    std::int32_t deletions = 0;
    bool matched = false;  // the letter equals its consensus letter
  };
  std::vector<Step> steps;

  std::size_t Letters() const { return end - first; }
  // Aligned columns: every letter and every deletion.
  std::int64_t Columns() const { return static_cast<std::int64_t>(Letters()) + deletions; }
};

// Rows of the table are kept every chunkLetters letters only: the way back
// computes the moves again a chunk at a time (but for the last), so that the
// moves take chunkLetters * consensus.size() bytes. Each takes
// letters.size() * consensus.size() steps, about twice. consensus must not
// be empty.
inline constexpr std::size_t kCopyAlignmentChunk = 4096;

CopyAlignment AlignWithCopies(std::string_view letters, std::string_view consensus,
                              std::size_t chunkLetters = kCopyAlignmentChunk);

// letters and consensus are residues as a work sequence holds them.
CopyAlignment AlignLocally(std::string_view letters, std::string_view consensus, const ScoringScheme& scoring,
                           std::size_t chunkLetters = kCopyAlignmentChunk);

}  // namespace mirel
