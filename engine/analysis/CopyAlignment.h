#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "LetterCounts.h"

namespace mirel {

// Letters aligned with copies of a consensus laid end to end (beginning at
// any of its letters and ending at any) with the fewest substitutions,
// insertions and deletions, and what the alignment put where.
struct CopyAlignment {
  struct Column {
    LetterCounts letters;  // aligned here
    std::int64_t deletions = 0;                           // copies that skip this column
    // Letters inserted between this column and the next, by their place in
    // a copy's run of them there: inserted[k] counts the (k+1)th letters, so
    // its total is the copies whose runs are that long.
    std::vector<LetterCounts> inserted;
  };
  std::vector<Column> columns;
  std::int64_t matches = 0;  // letters equal to their column's consensus letter
  std::int64_t edits = 0;
};

// consensus must not be empty. Takes letters.size() * consensus.size() steps,
// twice for all but the last chunkLetters letters: the way back goes a chunk
// at a time, whose moves take chunkLetters * consensus.size() bytes.
inline constexpr std::size_t kCopyAlignmentChunk = 4096;
CopyAlignment AlignWithCopies(std::string_view letters, std::string_view consensus,
                              std::size_t chunkLetters = kCopyAlignmentChunk);

// The consensus that the alignment supports: each column whose letters at
// least half the copies that pass it hold gives its most common letter, and
// after it, place by place, the most common inserted letter where more than
// half of those copies insert that many.
std::string ConsensusOf(const CopyAlignment& alignment);

}  // namespace mirel
