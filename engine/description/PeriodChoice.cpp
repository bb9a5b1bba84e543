#include "PeriodChoice.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "Consensus.h"
#include "CopyLayout.h"

namespace mirel {
namespace {

// Letters times consensus letters of one alignment with copies: about a second.
constexpr std::size_t kMaxAlignmentCells = std::size_t{1} << 27;
// The first consensus is aligned up to this many times, the others fewer.
constexpr int kFirstConsensusAlignments = 3;
constexpr int kOtherConsensusAlignments = 2;
// The candidates are compared on the letters of a few copies from where
// the path begins: at least this many, and eight copies of the longest.
constexpr std::size_t kChoiceLetters = 1024;
constexpr std::size_t kChoiceCopies = 4;
// A distance the path keeps is a candidate when it keeps it at least a
// quarter as often as its most common distance; the two most common at most.
constexpr int kPathDistanceCandidates = 2;

// The diagonal moves of the path by their distance from the diagonal, most
// common first, the shorter of equally common first.
std::vector<std::int32_t> CommonDistances(const TracePath& path) {
  std::map<std::int32_t, std::int64_t> moves;
  for (std::size_t k = 1; k < path.size(); ++k)
    if (path[k].row == path[k - 1].row + 1 && path[k].column == path[k - 1].column + 1)
      ++moves[path[k].column - path[k].row];
  std::vector<std::pair<std::int64_t, std::int32_t>> ranked;
  for (const auto& [distance, count] : moves) ranked.emplace_back(-count, distance);
  std::sort(ranked.begin(), ranked.end());
  std::vector<std::int32_t> distances;
  for (const auto& [negativeCount, distance] : ranked) {
    if (distances.size() == kPathDistanceCandidates || 4 * -negativeCount < -ranked.front().first) break;
    distances.push_back(distance);
  }
  return distances;
}

// The consensus folded into d letters, letter by letter the most common of
// those d apart (the first of equally common), if it nearly repeats itself
// d letters on: at most a third of those pairs differ.
std::string Folded(const std::string& consensus, std::size_t d) {
  std::size_t differing = 0;
  for (std::size_t k = 0; k + d < consensus.size(); ++k) differing += consensus[k] != consensus[k + d];
  if (3 * differing > consensus.size() - d) return {};
  std::string folded;
  for (std::size_t j = 0; j < d; ++j) {
    LetterCounts counts;
    for (std::size_t k = j; k < consensus.size(); k += d) CountLetter(counts, consensus[k]);
    folded += MostCommonLetter(counts);
  }
  return folded;
}

bool IsRotationOf(const std::string& a, const std::string& b) {
  return a.size() == b.size() && (b + b).find(a) != std::string::npos;
}

}  // namespace

std::string_view AffordableLetters(std::string_view letters, std::size_t consensusLength) {
  return letters.substr(0, std::max<std::size_t>(1, kMaxAlignmentCells / std::max<std::size_t>(1, consensusLength)));
}

std::string ChooseConsensus(std::string_view letters, const TracePath& path) {
  const std::int32_t first = path.front().row + 1;
  const std::int32_t last = path.back().column;
  if (last <= first) return {};
  const std::string laidOut = ShortestRepeatingPart(LaidOutConsensus(letters, path, first, last));
  if (laidOut.empty()) return {};

  std::vector<std::pair<std::string, int>> seeds{{laidOut, kFirstConsensusAlignments}};
  for (std::size_t d = 1; d < laidOut.size(); ++d) {
    if (laidOut.size() % d != 0) continue;
    std::string folded = Folded(laidOut, d);
    if (!folded.empty()) seeds.emplace_back(std::move(folded), kOtherConsensusAlignments);
  }
  const auto covered = static_cast<std::size_t>(last - first + 1);
  for (const std::int32_t distance : CommonDistances(path)) {
    const auto length = static_cast<std::size_t>(distance);
    if (length != laidOut.size() && length < covered)
      seeds.emplace_back(std::string(letters.substr(static_cast<std::size_t>(first - 1), length)),
                         kOtherConsensusAlignments);
  }

  std::size_t longest = 0;
  for (const auto& seed : seeds) longest = std::max(longest, seed.first.size());
  const std::string_view sample =
      AffordableLetters(letters.substr(static_cast<std::size_t>(first - 1),
                                       std::max(kChoiceLetters, kChoiceCopies * longest)),
                        2 * longest);
  std::string best;
  std::int64_t bestCost = 0;
  std::vector<std::string> tried;
  for (auto& [seed, alignments] : seeds) {
    AlignedConsensus candidate = RefineConsensus(sample, std::move(seed), alignments);
    if (std::any_of(tried.begin(), tried.end(), [&](const std::string& t) { return IsRotationOf(candidate.consensus, t); }))
      continue;
    const std::int64_t cost = candidate.alignment.edits + static_cast<std::int64_t>(candidate.consensus.size());
    if (best.empty() || cost < bestCost || (cost == bestCost && candidate.consensus.size() < best.size())) {
      bestCost = cost;
      best = candidate.consensus;
    }
    tried.push_back(std::move(candidate.consensus));
  }
  return best;
}

}  // namespace mirel
