// The walk over the parts that both engines' search for every repeat takes:
// which parts it searches and in what order, where it splits a part around
// its region, which regions it keeps, and when it lets a part's memory go.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/core/RegionTree.h"

namespace mirel {
namespace {

using Side = RegionTreeNode::Side;

struct Searched {
  std::int32_t first;
  std::int32_t last;
  Side side;
  std::int32_t parent;
  friend bool operator==(const Searched&, const Searched&) = default;
};

TEST(SearchRegionTree, SplitsAroundEachRegionAndSearchesTheStretchBeforeFirst) {
  // The best region of each part that holds one, by the part's first and
  // last positions; a region {start, end} holds positions start + 1 to end.
  const std::map<std::pair<std::int32_t, std::int32_t>, RegionSearchResult> best{
      {{1, 20}, {{5, 10}, 50}},  // kept: parts [1, 5] and [11, 20]
      {{1, 5}, {{2, 4}, 40}},    // kept: parts [1, 2] and [5, 5], of one residue
      {{1, 2}, {{1, 1}, 99}},    // empty: not kept
      {{11, 20}, {{12, 20}, 29}},  // below the minimum score of 30
  };
  std::vector<Searched> searched;
  std::vector<std::int32_t> released;
  const std::vector<RegionSearchResult> kept = SearchRegionTree(
      20, 30,
      [&](const RegionTreeNode& node) {
        searched.push_back({node.part.first, node.part.last, node.side, node.parent});
        const auto found = best.find({node.part.first, node.part.last});
        return found == best.end() ? RegionSearchResult{} : found->second;
      },
      [&](std::int32_t index) { released.push_back(index); });

  EXPECT_EQ(kept, (std::vector<RegionSearchResult>{{{2, 4}, 40}, {{5, 10}, 50}}));
  // Nodes are numbered as made: the part after a region before the part
  // before it.
  EXPECT_EQ(searched, (std::vector<Searched>{{1, 20, Side::Whole, -1},
                                             {1, 5, Side::Before, 0},
                                             {1, 2, Side::Before, 2},
                                             {11, 20, Side::After, 0}}));
  // Each part once, after every part under it; [5, 5] unsearched.
  EXPECT_EQ(released, (std::vector<std::int32_t>{4, 3, 2, 1, 0}));
}

TEST(SearchRegionTree, ASequenceOfOneResidueOrNoneIsNotSearched) {
  for (const std::int32_t residues : {0, 1}) {
    int searches = 0;
    std::vector<std::int32_t> released;
    const std::vector<RegionSearchResult> kept = SearchRegionTree(
        residues, 1,
        [&](const RegionTreeNode&) {
          ++searches;
          return RegionSearchResult{{0, 1}, 10};
        },
        [&](std::int32_t index) { released.push_back(index); });
    EXPECT_TRUE(kept.empty()) << residues << " residues";
    EXPECT_EQ(searches, 0) << residues << " residues";
    EXPECT_EQ(released, std::vector<std::int32_t>{0}) << residues << " residues";
  }
}

}  // namespace
}  // namespace mirel
