#include "CopyAlignment.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace mirel {
namespace {

enum Move : std::uint8_t { kPair, kInsertion, kDeletion };


}  // namespace

CopyAlignment AlignWithCopies(std::string_view letters, std::string_view consensus, std::size_t chunkLetters) {
  const std::size_t n = letters.size();
  const std::size_t width = consensus.size();
  // cost[j]: the fewest edits that align the letters so far with copies that
  // end at consensus letter j, and of those alignments the one with the most
  // matches, as edits * edit - matches. Before the first letter every j is
  // free, so the copies may begin anywhere.
  const auto edit = static_cast<std::int64_t>(n) + 1;
  const auto step = [&](const std::int64_t* previous, std::int64_t* cost, Move* moves, char letter) {
    std::int64_t before = previous[width - 1];
    for (std::size_t j = 0; j < width; ++j) {
      const std::int64_t paired = before + (letter != consensus[j] ? edit : -1);
      const std::int64_t inserted = previous[j] + edit;
      before = previous[j];
      // A tie leaves the letter out: a consensus that lacks a letter of
      // every copy (down to one letter of two) then sees it inserted.
      cost[j] = std::min(paired, inserted);
      moves[j] = paired < inserted ? kPair : kInsertion;
    }
    // A run of deletions may go round the cycle's end: once round, then on
    // from the start as long as the run improves the cells it reaches.
    std::int64_t carried = cost[width - 1];
    for (std::size_t j = 0; j < width; ++j) {
      if (carried + edit < cost[j]) {
        cost[j] = carried + edit;
        moves[j] = kDeletion;
      }
      carried = cost[j];
    }
    for (std::size_t j = 0; j < width && carried + edit < cost[j]; ++j) {
      cost[j] = carried + edit;
      moves[j] = kDeletion;
      carried = cost[j];
    }
  };

  // The rows of costs are kept every chunkLetters letters only; the way back
  // computes the moves again a chunk at a time, but for the last.
  std::vector<std::int64_t> kept(((n + chunkLetters - 1) / chunkLetters) * width);
  std::vector<std::int64_t> previous(width, 0);
  std::vector<std::int64_t> cost(width);
  std::vector<Move> moves(std::min(n, chunkLetters) * width);
  for (std::size_t i = 0; i < n; ++i) {
    if (i % chunkLetters == 0)
      std::copy(previous.begin(), previous.end(), kept.begin() + static_cast<std::ptrdiff_t>(i / chunkLetters * width));
    step(previous.data(), cost.data(), &moves[i % chunkLetters * width], letters[i]);
    std::swap(previous, cost);
  }

  CopyAlignment alignment;
  alignment.columns.resize(width);
  std::size_t j = static_cast<std::size_t>(std::min_element(previous.begin(), previous.end()) - previous.begin());
  const std::int64_t best = previous[j];
  // A run of inserted letters, last first, until its first is reached.
  std::string run;
  const auto endRun = [&](CopyAlignment::Column& column) {
    if (column.inserted.size() < run.size()) column.inserted.resize(run.size());
    for (std::size_t k = 0; k < run.size(); ++k) CountLetter(column.inserted[k], run[run.size() - 1 - k]);
    run.clear();
  };
  // The last chunk's moves are still there.
  std::size_t chunkDone = n == 0 ? SIZE_MAX : (n - 1) / chunkLetters;
  for (std::size_t i = n; i > 0;) {
    const std::size_t chunk = (i - 1) / chunkLetters;
    if (chunk != chunkDone) {
      std::copy_n(kept.begin() + static_cast<std::ptrdiff_t>(chunk * width), width, previous.begin());
      for (std::size_t row = chunk * chunkLetters; row < i; ++row) {
        step(previous.data(), cost.data(), &moves[(row - chunk * chunkLetters) * width], letters[row]);
        std::swap(previous, cost);
      }
      chunkDone = chunk;
    }
    CopyAlignment::Column& column = alignment.columns[j];
    const Move move = moves[(i - 1 - chunk * chunkLetters) * width + j];
    if (move == kInsertion) {
      run += letters[--i];
      if (i == 0) endRun(column);
      continue;
    }
    if (!run.empty()) endRun(column);
    if (move == kPair) {
      const char letter = letters[--i];
      CountLetter(column.letters, letter);
      if (letter == consensus[j]) ++alignment.matches;
    } else {
      ++column.deletions;
    }
    j = j == 0 ? width - 1 : j - 1;
  }
  alignment.edits = (best + alignment.matches) / edit;
  return alignment;
}

std::string ConsensusOf(const CopyAlignment& alignment) {
  std::string consensus;
  for (const CopyAlignment::Column& column : alignment.columns) {
    const std::int64_t aligned = TotalOf(column.letters);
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

}  // namespace mirel
