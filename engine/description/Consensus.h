#pragma once

#include <string>
#include <string_view>

#include "WrapAlignment.h"

namespace mirel {

// The consensus that an alignment with copies supports: each letter that at
// least half the copies passing it hold gives the most common letter there,
// and after it, place by place, the most common inserted letter where more
// than half of those copies insert that many.
std::string ConsensusOf(const CopyAlignment& alignment);

// The shortest text whose copies make up the whole text.
std::string ShortestRepeatingPart(const std::string& text);

// A consensus and the alignment of the letters with its copies.
struct AlignedConsensus {
  std::string consensus;
  CopyAlignment alignment;
};

// The letters aligned with copies of the seed, the consensus taken from what
// the copies hold, and so on until it stays the same, at most `alignments`
// times; the last alignment is of the consensus returned. seed must not be
// empty.
AlignedConsensus RefineConsensus(std::string_view letters, std::string seed, int alignments);

}  // namespace mirel
