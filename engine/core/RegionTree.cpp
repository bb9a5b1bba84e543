#include "RegionTree.h"

#include <algorithm>

namespace mirel {
namespace {

struct TreeEntry {
  RegionTreeNode node;
  int liveChildren = 0;  // children not yet released
  bool searched = false;
};

}  // namespace

std::vector<RegionSearchResult> SearchRegionTree(std::int32_t residues, std::int32_t minScore,
                                                 const StretchSearch& search,
                                                 const std::function<void(std::int32_t index)>& released) {
  std::vector<TreeEntry> tree{{{{1, residues}, RegionTreeNode::Side::Whole, 0, -1}}};
  const auto finish = [&](std::int32_t index) {
    while (index >= 0) {
      const TreeEntry& entry = tree[static_cast<std::size_t>(index)];
      if (!entry.searched || entry.liveChildren > 0) return;
      if (released) released(index);
      index = entry.node.parent;
      if (index >= 0) --tree[static_cast<std::size_t>(index)].liveChildren;
    }
  };
  const auto add = [&](const Stretch& part, RegionTreeNode::Side side, std::int32_t parent) {
    const auto index = static_cast<std::int32_t>(tree.size());
    tree.push_back({{part, side, index, parent}});
    return index;
  };

  std::vector<RegionSearchResult> kept;
  // A stack rather than recursion: a long sequence may hold thousands of
  // regions in a row.
  std::vector<std::int32_t> pending{0};
  while (!pending.empty()) {
    const std::int32_t index = pending.back();
    pending.pop_back();
    tree[static_cast<std::size_t>(index)].searched = true;
    const RegionTreeNode node = tree[static_cast<std::size_t>(index)].node;
    const RegionSearchResult found =
        node.part.last - node.part.first < 1 ? RegionSearchResult{} : search(node);
    if (found.region.start == found.region.end || found.score < minScore) {
      finish(index);
      continue;
    }
    kept.push_back(found);
    tree[static_cast<std::size_t>(index)].liveChildren = 2;
    pending.push_back(add({found.region.end + 1, node.part.last}, RegionTreeNode::Side::After, index));
    pending.push_back(add({node.part.first, found.region.start}, RegionTreeNode::Side::Before, index));
  }
  std::sort(kept.begin(), kept.end(), [](const RegionSearchResult& a, const RegionSearchResult& b) {
    return a.region.start < b.region.start;
  });
  return kept;
}

}  // namespace mirel
