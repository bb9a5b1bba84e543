/*
 * Alternates between aligning letters with a consensus and letting the aligned copies vote on a
 * new one. ConsensusOf is the vote, and ShortestRepeatingPart keeps a consensus from settling on
 * several periods at once.
 */
#include "Consensus.h"

#include <utility>

namespace mirel {

std::string ConsensusOf(const CopyAlignment& alignment) {
  std::string consensus;
  for (const CopyColumn& column : alignment.columns) {
    const std::int64_t aligned = TotalOf(column.letters);
    // With 5 copies holding the letter and 5 skipping it, passing is 10 and the letter stays; an
    // insertion made by 5 of those 10 is left out.
    const std::int64_t passing = aligned + column.deletions;
    // Ties keep a letter and add none; runs shorten with the place.
    if (aligned > 0 && 2 * aligned >= passing) consensus += MostCommonLetter(column.letters);
    for (const auto& place : column.inserted) {
      if (2 * TotalOf(place) <= passing) break;
      consensus += MostCommonLetter(place);
    }
  }
  return consensus;
}

std::string ShortestRepeatingPart(const std::string& text) {
  const std::size_t length = text.size();
  // A text made of copies equals itself shifted by one copy: ACAC passes at part 2, as its last
  // two letters equal its first two.
  for (std::size_t part = 1; part < length; ++part)
    if (length % part == 0 && text.compare(part, length - part, text, 0, length - part) == 0)
      return text.substr(0, part);
  return text;
}

AlignedConsensus RefineConsensus(std::string_view letters, std::string seed, int alignments) {
  AlignedConsensus result{std::move(seed), {}};
  for (int round = 1;; ++round) {
    result.alignment = AlignWithCopies(letters, result.consensus);
    std::string supported = ShortestRepeatingPart(ConsensusOf(result.alignment));
    // Returning before the consensus is replaced keeps it paired with the alignment just made. An
    // empty vote therefore leaves the former consensus standing.
    if (round == alignments || supported.empty() || supported == result.consensus) return result;
    result.consensus = std::move(supported);
  }
}

}  // namespace mirel
