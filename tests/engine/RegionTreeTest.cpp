// The walk over the parts that both engines' search for every repeat takes:
// which parts it searches and in what order, where it splits a part around
// its region, which regions it keeps, and when it lets a part's memory go.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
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

// A part's region, made up from the part alone, as a search would find it.
RegionSearchResult MadeUpRegion(const Stretch& part) {
  const auto mix = static_cast<std::uint32_t>(part.first) * 2654435761u ^ static_cast<std::uint32_t>(part.last) * 40503u;
  const std::int32_t length = part.last - part.first + 1;
  const std::int32_t start = part.first - 1 + static_cast<std::int32_t>(mix % static_cast<std::uint32_t>(length));
  const std::int32_t end = start + 1 + static_cast<std::int32_t>((mix >> 8) % static_cast<std::uint32_t>(part.last - start));
  return {{start, end}, static_cast<std::int32_t>((mix >> 16) % 100)};
}

TEST(SearchRegionTree, OnSeveralThreadsKeepsTheSameRegionsAndSearchesEachPartAfterItsParent) {
  constexpr std::int32_t kResidues = 20000;
  const std::vector<RegionSearchResult> expected = SearchRegionTree(
      kResidues, 20, [](const RegionTreeNode& node) { return MadeUpRegion(node.part); });
  ASSERT_GT(expected.size(), 100u);

  for (const int threads : {2, 4}) {
    std::mutex mutex;
    std::vector<int> searched;  // by part: 0 not yet, 1 begun, 2 ended
    std::vector<int> released;
    std::vector<std::int32_t> parents;
    const auto grow = [&](std::int32_t index) {
      const auto size = static_cast<std::size_t>(index) + 1;
      if (searched.size() < size) {
        searched.resize(size);
        released.resize(size);
        parents.resize(size, -1);
      }
    };
    std::atomic<bool> faulty{false};
    const std::vector<RegionSearchResult> kept = SearchRegionTree(
        kResidues, 20,
        [&](const RegionTreeNode& node) {
          {
            const std::lock_guard lock(mutex);
            grow(node.index);
            const auto index = static_cast<std::size_t>(node.index);
            parents[index] = node.parent;
            if (searched[index] != 0) faulty = true;
            if (node.parent >= 0 && (searched[static_cast<std::size_t>(node.parent)] != 2 ||
                                     released[static_cast<std::size_t>(node.parent)] != 0))
              faulty = true;
            searched[index] = 1;
          }
          const RegionSearchResult found = MadeUpRegion(node.part);
          const std::lock_guard lock(mutex);
          searched[static_cast<std::size_t>(node.index)] = 2;
          return found;
        },
        [&](std::int32_t index) {
          const std::lock_guard lock(mutex);
          grow(index);
          ++released[static_cast<std::size_t>(index)];
          // Every part under it is searched and released already.
          for (std::size_t child = 0; child < parents.size(); ++child)
            if (parents[child] == index && released[child] != 1) faulty = true;
        },
        threads);
    EXPECT_EQ(kept, expected) << threads << " threads";
    EXPECT_FALSE(faulty) << threads << " threads";
    EXPECT_EQ(std::count(released.begin(), released.end(), 1), static_cast<std::ptrdiff_t>(released.size()))
        << threads << " threads";
  }
}

TEST(SearchRegionTree, OnSeveralThreadsGivesBackTheFirstFailure) {
  std::atomic<int> searches{0};
  EXPECT_THROW(SearchRegionTree(
                   5000, 1,
                   [&](const RegionTreeNode& node) {
                     if (++searches == 50) throw std::runtime_error("failed");
                     return MadeUpRegion(node.part);
                   },
                   {}, 4),
               std::runtime_error);
}

}  // namespace
}  // namespace mirel
