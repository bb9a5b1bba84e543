/*
 * Answers best-cell and row queries for a tree of parts while storing only what differs from the
 * parent. Search registers a part and, if it follows a region, sweeps its own rows beside its
 * parent's; Best and RowAt then climb the tree, using a part's own data where it differs and the
 * parent's elsewhere. The mutex guards the vector of parts, not the sweeps, so searches can
 * overlap. A parent must be searched before its children and kept until they are done.
 */
#include "StretchTables.h"

#include <algorithm>
#include <utility>

#include "engine/fast/LocalSweep.h"
#include "engine/fast/TableSweep.h"

namespace mirel::fast {

StretchTables::StretchTables(const BandInput& in, BandKernel kernel, const ScoringScheme& scoring, std::int32_t floor,
                             WholeTable whole)
    : m_in(in), m_kernel(kernel), m_scoring(scoring), m_width(TableWidth(in)), m_floor(floor),
      m_whole(std::move(whole)) {}

Cell StretchTables::Search(const RegionTreeNode& node) {
  StretchTable* part = nullptr;
  {
    const std::lock_guard lock(m_partsMutex);
    const auto index = static_cast<std::size_t>(node.index);
    if (m_parts.size() <= index) m_parts.resize(index + 1);
    m_parts[index] = std::make_unique<StretchTable>();
    part = m_parts[index].get();
  }
  part->node = node;
  if (node.side == RegionTreeNode::Side::After) SweepOwnRows(*part);
  // Column first has no cell of this part above the diagonal, so the range begins one column
  // later.
  return Best(node.index, node.part.first + 1, node.part.last);
}

void StretchTables::Release(std::int32_t index) {
  const std::lock_guard lock(m_partsMutex);
  // A part of one residue is released without having been searched.
  if (static_cast<std::size_t>(index) < m_parts.size()) m_parts[static_cast<std::size_t>(index)].reset();
}

const StretchTables::StretchTable& StretchTables::Table(std::int32_t index) const {
  const std::lock_guard lock(m_partsMutex);
  // The reference outlives the lock because growing the vector moves the pointers, not the tables
  // they own.
  return *m_parts[static_cast<std::size_t>(index)];
}

Cell StretchTables::Best(std::int32_t index, std::int32_t lo, std::int32_t hi) const {
  const StretchTable& part = Table(index);
  if (lo > hi) return Cell{};
  switch (part.node.side) {
    case RegionTreeNode::Side::Whole:
      return m_whole.columns.Best(lo, hi);
    case RegionTreeNode::Side::Before:
      return Best(part.node.parent, lo, hi);
    case RegionTreeNode::Side::After:
      break;
  }
  Cell best;
  // With ownLastColumn 40, a query for columns 30 to 60 takes 30 to 40 from here and 41 to 60 from
  // the parent. If hi is 40 or less, the parent's range is empty and yields an empty cell.
  for (std::int32_t c = lo; c <= std::min(hi, part.ownLastColumn); ++c) Keep(best, part.own.At(c));
  Keep(best, Best(part.node.parent, std::max(lo, part.ownLastColumn + 1), hi));
  return best;
}

DistanceRow StretchTables::RowAt(std::int32_t index, std::int32_t row) const {
  const StretchTable& part = Table(index);
  switch (part.node.side) {
    case RegionTreeNode::Side::Whole:
      return m_whole.RowAt(m_in, m_kernel, row);
    case RegionTreeNode::Side::Before:
      return RowAt(part.node.parent, row);
    case RegionTreeNode::Side::After:
      break;
  }
  if (part.agreedRow >= 0 && row >= part.agreedRow) return RowAt(part.node.parent, row);
  // Rows before the agreement are not stored, so they are swept again from the part's own row
  // zero.
  return SweepTo(m_in, m_kernel, FirstTableRow(part.node.part.first - 1, m_width, m_scoring, true), row);
}

// Its own rows, beside its parent's until they agree, and the rows after
// that whose cells reach columns that its parent's column bests also cover
// in rows above the agreement.
void StretchTables::SweepOwnRows(StretchTable& part) {
  const std::int32_t first = part.node.part.first;
  const std::int32_t last = part.node.part.last;
  const std::int32_t initialRow = first - 1;
  part.own = ColumnBestArrays(first + 1, m_floor);
  LocalSweep own(m_in, m_kernel, FirstTableRow(initialRow, m_width, m_scoring, true));
  // Both sweeps start from the same row, so their bands end on the same rows and can be compared
  // one by one.
  LocalSweep parents(m_in, m_kernel, RowAt(part.node.parent, initialRow));
  const std::int32_t height = m_in.height;
  const auto runOwnBand = [&](std::int32_t lastColumn) {
    // The band's cells reach no further than its last lane at the limit.
    const std::int64_t reach = std::int64_t{own.NextRow()} + height - 1 + m_in.maxDistance;
    // The reach is added up in 64 bits so that a large maxDistance cannot overflow it; the minimum
    // is at most lastColumn and fits again.
    ColumnBests view = part.own.View(static_cast<std::int32_t>(std::min<std::int64_t>(lastColumn, reach)));
    own.RunBand(&view, m_floor);
  };

  part.agreedRow = -1;
  part.ownLastColumn = last;
  while (own.NextRow() <= last - 1) {
    runOwnBand(last);
    parents.RunBand();
    const std::int32_t row = own.NextRow() - 1;
    if (row >= last - 1) break;
    // Compares columns up to last only, as the parent's row may go on beyond the part. With last
    // 50 and row 40 the width is at most 11, for distances 0 to 10.
    const std::int32_t width = std::min(m_width, last - row + 1);
    if (own.LastRow(width) == parents.LastRow(width)) {
      part.agreedRow = row;
      // Agreement at row 40 with maxDistance 30 gives column 70 (or last, if smaller). Up to there
      // the parent's bests may come from rows above 40 that this part does not share, so its own
      // bands go on; later columns hold shared rows only.
      part.ownLastColumn = std::min(row + m_in.maxDistance, last);
      break;
    }
  }
  while (part.agreedRow >= 0 && own.NextRow() <= part.ownLastColumn - 1) runOwnBand(part.ownLastColumn);
  part.own.View(part.ownLastColumn);
}

}  // namespace mirel::fast
