#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "mirel/Analysis.h"

namespace mirel {

// A part of the work sequence: its positions first to last, both inclusive.
struct Stretch {
  std::int32_t first;
  std::int32_t last;
};

// A part in the tree that the search for every repeat makes: the whole work
// sequence at the root, and under each part in which a region is kept the
// part before the region and the part after it. Nodes are numbered as they
// are made, the root 0.
struct RegionTreeNode {
  enum class Side { Whole, Before, After };
  Stretch part;
  Side side;
  std::int32_t index;
  std::int32_t parent;  // -1 at the root
};

// The part's best region in work-sequence positions; an empty region when it
// holds none.
using StretchSearch = std::function<RegionSearchResult(const RegionTreeNode& node)>;

// Searches the whole work sequence of `residues` residues, then the part
// before and the part after each region kept, and so on, the part before
// first; the position just in front of a region belongs to the part before
// it. A region is kept when it is not empty and its score reaches
// minScore; a part of one residue holds no region and is not searched.
// released(index), when given, is called once a part and every part under
// it are searched. Returns the kept regions in order along the sequence.
//
// With more than one thread, parts whose parents are searched are searched
// side by side, so search and released are called from several threads at
// once (released never at once with another released); a part's search
// still begins only after its parent's has ended, and released(index) after
// the searches of every part under it. The regions kept are the same.
std::vector<RegionSearchResult> SearchRegionTree(std::int32_t residues, std::int32_t minScore,
                                                 const StretchSearch& search,
                                                 const std::function<void(std::int32_t index)>& released = {},
                                                 int threads = 1);

}  // namespace mirel
