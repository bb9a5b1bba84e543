/*
 * Derives a consensus from the unit alignment's path without using the units. LayOutCopies walks
 * the letters once from left to right, giving each a column and adding columns to the order as
 * needed; LaidOutConsensus then tallies the columns and keeps the well-filled ones.
 */
#include "CopyLayout.h"

#include <algorithm>
#include <vector>

#include "ColumnLayout.h"

namespace mirel {
namespace {

std::vector<std::int32_t> LayOutCopies(const std::vector<std::int32_t>& partner, std::int32_t first,
                                       std::int32_t last, ColumnOrder& order) {
  // kNoColumn is below any first, so a letter without a partner and one whose partner lies before
  // first are both unpaired.
  const auto paired = [&](std::int32_t p) { return partner[static_cast<std::size_t>(p)] >= first; };
  // For each letter, the next paired letter after it.
  std::vector<std::int32_t> nextPaired(static_cast<std::size_t>(last + 1), kNoColumn);
  // Going backwards lets each letter reuse the answer of the one after it; the last letter has
  // none.
  for (std::int32_t p = last - 1; p >= first; --p)
    nextPaired[static_cast<std::size_t>(p)] = paired(p + 1) ? p + 1 : nextPaired[static_cast<std::size_t>(p + 1)];

  std::vector<std::int32_t> columnOf(static_cast<std::size_t>(last + 1), kNoColumn);
  for (std::int32_t p = first; p <= last; ++p) {
    std::int32_t& column = columnOf[static_cast<std::size_t>(p)];
    if (paired(p)) {
      // The partner is an earlier letter, so the walk has already given it a column.
      column = columnOf[static_cast<std::size_t>(partner[static_cast<std::size_t>(p)])];
      continue;
    }
    if (p == first) {
      column = order.InsertAfter(kNoColumn);
      continue;
    }
    const std::int32_t previous = columnOf[static_cast<std::size_t>(p - 1)];
    const std::int32_t next = nextPaired[static_cast<std::size_t>(p)];
    const std::int32_t nextPartner = next == kNoColumn ? kNoColumn : partner[static_cast<std::size_t>(next)];
    // The last column is followed by the first, which closes the cycle. With a single column,
    // following is previous itself.
    const std::int32_t following = order.Next(previous) == kNoColumn ? order.First() : order.Next(previous);
    // The next paired letter's partner must lie before p, or its column is not set yet. If letter
    // 3 pairs with 1 and 4 with 2, letter 1 opens column 0, letter 2 finds only column 0 on the
    // cycle and opens column 1, and letters 3 and 4 go under them.
    const bool free = nextPartner != kNoColumn && nextPartner < p && following != previous &&
                      following != columnOf[static_cast<std::size_t>(nextPartner)];
    column = free ? following : order.InsertAfter(previous);
  }
  return columnOf;
}

}  // namespace

std::string LaidOutConsensus(std::string_view letters, const TracePath& path, std::int32_t first, std::int32_t last) {
  ColumnOrder order;
  const std::vector<std::int32_t> columnOf = LayOutCopies(Partners(path, last), first, last, order);
  const ColumnTally tally = Tally(columnOf, order, letters, first, last);
  // There must be at least one column to take the maximum of, so last must not be less than first.
  const std::int64_t fullest = *std::max_element(tally.held.begin(), tally.held.end());
  // If the fullest column holds 8 letters, one with 4 gives a letter and one with 3 gives none.
  std::string consensus;
  for (std::size_t column = 0; column < tally.held.size(); ++column)
    if (2 * tally.held[column] >= fullest) consensus += tally.mostCommon[column];
  return consensus;
}

}  // namespace mirel
