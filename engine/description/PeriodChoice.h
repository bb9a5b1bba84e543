#pragma once

#include <string>
#include <string_view>

#include "mirel/Analysis.h"

namespace mirel {

// The consensus of a repeat's letters, whose length is its period. The
// candidates: the letters that the unit alignment's path covers laid out as
// copies (see CopyLayout.h); each divisor d of that consensus's length where
// the consensus nearly repeats itself d letters on (folded into d letters);
// and each distance that the path keeps often (the first letters it covers,
// that many). Each is refined by aligning the letters with its copies (see
// Consensus.h), and the one that explains them at the least cost wins: its
// edits plus its length, so that a consensus must save an edit for each
// letter it adds; on equal costs the shorter. Empty when the path pairs no
// letters.
std::string ChooseConsensus(std::string_view letters, const TracePath& path);

// The letters that an alignment with copies of a consensus of that length
// takes in affordable time (about a second each): at most all of them.
std::string_view AffordableLetters(std::string_view letters, std::size_t consensusLength);

}  // namespace mirel
