#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/RegionTree.h"
#include "engine/core/ScoringScheme.h"
#include "engine/fast/BandInput.h"
#include "engine/fast/ColumnBestCells.h"
#include "engine/fast/RowWindows.h"
#include "engine/fast/WholeTableSweep.h"

namespace mirel::fast {

// The tables of the parts that the search for every repeat searches, each
// told by how it differs from its parent's, down to the whole table:
//  - A part is the cells of its table's rows and columns. The part before a
//    region is a prefix of its parent's table, so its best cell is the best
//    of its parent's column bests up to its last column.
//  - The part after a region has a table of its own from the region's end
//    on; it is swept beside its parent's until the two agree on a whole row,
//    scores and start values alike, and from that row on the two are the
//    same. Its own column bests cover the columns that its own rows reach;
//    beyond them it has its parent's.
class StretchTables {
 public:
  StretchTables(const BandInput& in, BandKernel kernel, const ScoringScheme& scoring, std::int32_t floor,
                WholeTable whole);

  // The best cell of the part's table; its parent has been searched, and
  // not yet released. Parts may be searched on several threads at once.
  Cell Search(const RegionTreeNode& node);
  // The part's own column bests are needed no longer.
  void Release(std::int32_t index);

 private:
  struct StretchTable {
    RegionTreeNode node{};
    // After a region: its rows from agreedRow on are its parent's (none: -1),
    // and its own column bests cover the columns up to ownLastColumn.
    std::int32_t agreedRow = -1;
    std::int32_t ownLastColumn = 0;
    ColumnBestArrays own{0, 0};
  };

  const StretchTable& Table(std::int32_t index) const;
  // The best cell of a part's columns lo to hi.
  Cell Best(std::int32_t index, std::int32_t lo, std::int32_t hi) const;
  // Row `row` of a part's table.
  DistanceRow RowAt(std::int32_t index, std::int32_t row) const;
  void SweepOwnRows(StretchTable& part);

  const BandInput& m_in;
  BandKernel m_kernel;
  const ScoringScheme& m_scoring;
  std::int32_t m_width;
  std::int32_t m_floor;
  WholeTable m_whole;
  // By the parts' numbers; a part's table stays where it is while parts
  // are added, and is written only by its own search.
  mutable std::mutex m_partsMutex;
  std::vector<std::unique_ptr<StretchTable>> m_parts;
};

}  // namespace mirel::fast
