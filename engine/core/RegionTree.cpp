#include "RegionTree.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "mirel/TaskGroup.h"

namespace mirel {
namespace {

struct TreeEntry {
  RegionTreeNode node;
  int liveChildren = 0;  // children not yet released
  bool searched = false;
};

// The tree as it grows, and the parts ready to be searched. Threads take the
// part made last (a stack rather than recursion: a long sequence may hold
// thousands of regions in a row), so one thread walks the tree depth first,
// the part before a region first, and several keep few parts alive at once.
class TreeWalk {
 public:
  TreeWalk(std::int32_t residues, std::int32_t minScore, const StretchSearch& search,
           const std::function<void(std::int32_t index)>& released)
      : m_minScore(minScore), m_search(search), m_released(released),
        m_tree{{{{1, residues}, RegionTreeNode::Side::Whole, 0, -1}}}, m_pending{0} {}

  // Searches parts until none is left or another thread has failed.
  void Work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
      m_changed.wait(lock, [&] { return m_failed || !m_pending.empty() || m_searching == 0; });
      if (m_failed || m_pending.empty()) return;
      const std::int32_t index = m_pending.back();
      m_pending.pop_back();
      const RegionTreeNode node = Entry(index).node;
      ++m_searching;
      lock.unlock();
      RegionSearchResult found;
      try {
        if (node.part.last - node.part.first >= 1) found = m_search(node);
      } catch (...) {
        lock.lock();
        m_failed = true;
        m_changed.notify_all();
        throw;
      }
      lock.lock();
      --m_searching;
      Searched(node, found);
      m_changed.notify_all();
    }
  }

  std::vector<RegionSearchResult> Kept() {
    std::sort(m_kept.begin(), m_kept.end(), [](const RegionSearchResult& a, const RegionSearchResult& b) {
      return a.region.start < b.region.start;
    });
    return std::move(m_kept);
  }

 private:
  TreeEntry& Entry(std::int32_t index) { return m_tree[static_cast<std::size_t>(index)]; }

  void Searched(const RegionTreeNode& node, const RegionSearchResult& found) {
    Entry(node.index).searched = true;
    if (found.region.start == found.region.end || found.score < m_minScore) {
      Finish(node.index);
      return;
    }
    m_kept.push_back(found);
    Entry(node.index).liveChildren = 2;
    m_pending.push_back(Add({found.region.end + 1, node.part.last}, RegionTreeNode::Side::After, node.index));
    m_pending.push_back(Add({node.part.first, found.region.start}, RegionTreeNode::Side::Before, node.index));
  }

  std::int32_t Add(const Stretch& part, RegionTreeNode::Side side, std::int32_t parent) {
    const auto index = static_cast<std::int32_t>(m_tree.size());
    m_tree.push_back({{part, side, index, parent}});
    return index;
  }

  // Releases the part, and each part above it whose every part is now released.
  void Finish(std::int32_t index) {
    while (index >= 0) {
      const TreeEntry& entry = Entry(index);
      if (!entry.searched || entry.liveChildren > 0) return;
      if (m_released) m_released(index);
      index = entry.node.parent;
      if (index >= 0) --Entry(index).liveChildren;
    }
  }

  const std::int32_t m_minScore;
  const StretchSearch& m_search;
  const std::function<void(std::int32_t index)>& m_released;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<TreeEntry> m_tree;
  std::vector<std::int32_t> m_pending;
  int m_searching = 0;  // parts being searched, which may add parts
  bool m_failed = false;
  std::vector<RegionSearchResult> m_kept;
};

}  // namespace

std::vector<RegionSearchResult> SearchRegionTree(std::int32_t residues, std::int32_t minScore,
                                                 const StretchSearch& search,
                                                 const std::function<void(std::int32_t index)>& released,
                                                 int threads) {
  TreeWalk walk(residues, minScore, search, released);
  RunTasks(static_cast<std::size_t>(std::max(threads, 1)), threads, [&](std::size_t) { walk.Work(); });
  return walk.Kept();
}

}  // namespace mirel
