#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/ScoringScheme.h"

namespace mirel {

// Positions first to last of a sequence, both inclusive, from 1; empty when
// last < first.
struct Span {
  std::int32_t first = 1;
  std::int32_t last = 0;
  bool IsEmpty() const { return last < first; }
  std::int32_t Length() const { return last - first + 1; }
  friend bool operator==(const Span&, const Span&) = default;
};

// Where the copies of a consensus begin and end around a core of letters
// known to hold them. The letters are aligned locally with the copies (see
// WrapAlignment.h) with the analysis's scores, and the alignment is cut
// wherever it loses more than xDrop on its way (ScorePieces.h): the
// highest-scoring piece that overlaps the core is the array. Its ends are
// then drawn in to the run of its letters that agrees with the consensus
// best when a matching letter counts kEdgeMatch and any other letter or a
// skipped consensus letter kEdgeEdit: an end stays only where more than
// five letters in seven match. The alignment starts from the core and a
// consensus's length and more on either side, as far as the window allows;
// the margin grows while the array reaches it. Empty when no piece overlaps
// the core. residues are the sequence's, position p at residues[p - 1].
inline constexpr std::int64_t kEdgeMatch = 2;
inline constexpr std::int64_t kEdgeEdit = -5;

Span ArrayExtent(std::string_view residues, Span window, Span core, std::string_view consensus,
                 const ScoringScheme& scoring, std::int64_t xDrop);

}  // namespace mirel
