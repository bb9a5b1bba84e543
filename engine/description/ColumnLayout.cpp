/*
 * Columns carry ids in the order they were made, and a linked list gives their order from left to
 * right, so a column can go between two others without touching letters already placed. Partners
 * tells a layout which letters belong under which; Tally comes after the layout, when the list no
 * longer changes, and replaces ids by ranks.
 */
#include "ColumnLayout.h"

#include "LetterCounts.h"

namespace mirel {
namespace {

bool IsDiagonalMove(TraceCell from, TraceCell to) { return to.row == from.row + 1 && to.column == from.column + 1; }

}  // namespace

std::int32_t ColumnOrder::InsertAfter(std::int32_t column) {
  const std::int32_t added = Size();
  // The new column takes over the old successor, so this must come before the link to it is
  // changed. For kNoColumn the successor is the old first column.
  m_next.push_back(Next(column));
  if (column == kNoColumn) m_first = added;
  else m_next[static_cast<std::size_t>(column)] = added;
  return added;
}

std::vector<std::int32_t> Partners(const TracePath& path, std::int32_t lastLetter) {
  std::vector<std::int32_t> partner(static_cast<std::size_t>(lastLetter + 1), kNoColumn);
  for (std::size_t k = 1; k < path.size(); ++k)
    if (IsDiagonalMove(path[k - 1], path[k]) && path[k].column <= lastLetter)
      partner[static_cast<std::size_t>(path[k].column)] = path[k].row;
  return partner;
}

ColumnTally Tally(const std::vector<std::int32_t>& columnOf, const ColumnOrder& order, std::string_view letters,
                  std::int32_t first, std::int32_t last) {
  // Columns 0 and 1 with a third inserted after 0 stand in the order 0, 2, 1, so id 2 gets rank 1
  // and id 1 gets rank 2.
  std::vector<std::int32_t> rank(static_cast<std::size_t>(order.Size()));
  std::int32_t count = 0;
  for (std::int32_t column = order.First(); column != kNoColumn; column = order.Next(column))
    rank[static_cast<std::size_t>(column)] = count++;

  std::vector<LetterCounts> seen(static_cast<std::size_t>(count));
  ColumnTally tally;
  tally.ofLetter.reserve(static_cast<std::size_t>(last - first + 1));
  for (std::int32_t p = first; p <= last; ++p) {
    const std::int32_t column = rank[static_cast<std::size_t>(columnOf[static_cast<std::size_t>(p)])];
    tally.ofLetter.push_back(column);
    CountLetter(seen[static_cast<std::size_t>(column)], letters[static_cast<std::size_t>(p - 1)]);
  }
  // Each column of the order must hold a letter from first to last, because MostCommonLetter takes
  // no empty counts.
  for (const LetterCounts& counts : seen) {
    tally.mostCommon.push_back(MostCommonLetter(counts));
    tally.held.push_back(TotalOf(counts));
  }
  return tally;
}

}  // namespace mirel
