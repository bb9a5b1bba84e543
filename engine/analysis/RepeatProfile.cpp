#include "RepeatProfile.h"

#include "CopyAlignment.h"
#include "LetterCounts.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace mirel {
namespace {

constexpr std::int32_t kNoColumn = -1;
// The alignment with copies takes letters times consensus letters steps,
// twice, each round: beyond this many (about a second) the consensus and
// identity stay as the path lays them out.
constexpr std::size_t kMaxAlignmentCells = std::size_t{1} << 27;
// A consensus that the alignment changes is aligned again, a few times at most.
constexpr int kMaxRealignments = 4;

bool IsDiagonalMove(TraceCell from, TraceCell to) { return to.row == from.row + 1 && to.column == from.column + 1; }

std::int32_t Period(const TracePath& path) {
  std::map<std::int32_t, std::int32_t> moves;
  for (std::size_t k = 1; k < path.size(); ++k)
    if (IsDiagonalMove(path[k - 1], path[k])) ++moves[path[k].column - path[k].row];
  if (moves.empty()) return path.back().column - path.back().row;
  std::int32_t period = 0;
  std::int32_t most = 0;
  for (const auto& [distance, count] : moves) {
    if (count > most) {
      most = count;
      period = distance;
    }
  }
  return period;
}

// The consensus columns, in order, as a list.
class ColumnOrder {
 public:
  std::int32_t Size() const { return static_cast<std::int32_t>(m_next.size()); }
  std::int32_t First() const { return m_first; }
  std::int32_t Next(std::int32_t column) const {
    return column == kNoColumn ? m_first : m_next[static_cast<std::size_t>(column)];
  }
  // A new column right after `column`, or first for kNoColumn.
  std::int32_t InsertAfter(std::int32_t column) {
    const std::int32_t added = Size();
    m_next.push_back(Next(column));
    if (column == kNoColumn) m_first = added;
    else m_next[static_cast<std::size_t>(column)] = added;
    return added;
  }

 private:
  std::vector<std::int32_t> m_next;
  std::int32_t m_first = kNoColumn;
};

// For each letter of the region up to lastLetter, the earlier letter that the
// path pairs it with by a diagonal move, or kNoColumn.
std::vector<std::int32_t> Partners(const TracePath& path, std::int32_t lastLetter) {
  std::vector<std::int32_t> partner(static_cast<std::size_t>(lastLetter + 1), kNoColumn);
  for (std::size_t k = 1; k < path.size(); ++k)
    if (IsDiagonalMove(path[k - 1], path[k]) && path[k].column <= lastLetter)
      partner[static_cast<std::size_t>(path[k].column)] = path[k].row;
  return partner;
}

// Lays each unit's letters into columns: a letter that the path pairs with
// a letter of an earlier unit takes that letter's column; any other letter
// takes the first column between its neighbours' that the unit leaves
// empty, or a new column there.
class UnitLayout {
 public:
  UnitLayout(const std::vector<std::int32_t>& partner, std::int32_t lastLetter)
      : m_partner(partner), m_columnOf(static_cast<std::size_t>(lastLetter + 1), kNoColumn) {}

  void LayUnit(std::int32_t first, std::int32_t last) {
    std::vector<bool> used(static_cast<std::size_t>(m_order.Size()), false);
    for (std::int32_t p = first; p <= last; ++p) {
      const std::int32_t partner = m_partner[static_cast<std::size_t>(p)];
      if (partner != kNoColumn && partner < first) Place(p, ColumnOf(partner), used);
    }
    std::int32_t previous = kNoColumn;
    for (std::int32_t p = first; p <= last; ++p) {
      if (ColumnOf(p) == kNoColumn) Place(p, FreeColumnAfter(previous, NextPlaced(p, last), used), used);
      previous = ColumnOf(p);
    }
  }

  std::int32_t ColumnOf(std::int32_t p) const { return m_columnOf[static_cast<std::size_t>(p)]; }
  const ColumnOrder& Order() const { return m_order; }

 private:
  void Place(std::int32_t p, std::int32_t column, std::vector<bool>& used) {
    m_columnOf[static_cast<std::size_t>(p)] = column;
    if (static_cast<std::size_t>(column) >= used.size()) used.resize(static_cast<std::size_t>(column) + 1, false);
    used[static_cast<std::size_t>(column)] = true;
  }

  // The column of the unit's next letter that has one already.
  std::int32_t NextPlaced(std::int32_t p, std::int32_t last) const {
    for (std::int32_t q = p + 1; q <= last; ++q)
      if (ColumnOf(q) != kNoColumn) return ColumnOf(q);
    return kNoColumn;
  }

  std::int32_t FreeColumnAfter(std::int32_t previous, std::int32_t bound, const std::vector<bool>& used) {
    for (std::int32_t c = m_order.Next(previous); c != kNoColumn && c != bound; c = m_order.Next(c))
      if (static_cast<std::size_t>(c) >= used.size() || !used[static_cast<std::size_t>(c)]) return c;
    return m_order.InsertAfter(previous);
  }

  const std::vector<std::int32_t>& m_partner;
  std::vector<std::int32_t> m_columnOf;
  ColumnOrder m_order;
};

// Lays the letters first..last out as copies of one period, whatever the
// units, on a cycle of columns: a letter that the path pairs with an earlier
// one goes under it. Any other letter goes into the column that follows its
// predecessor's on the cycle, unless that column is its predecessor's own or
// the one where the next paired letter goes (an insertion), and into a new
// column right after its predecessor's then. The path may keep a multiple of
// the period for a while, so that one unit spans several copies; laid out by
// units, such a repeat spreads over as many columns as its units have
// letters and no column holds half of them.
std::vector<std::int32_t> LayOutCopies(const std::vector<std::int32_t>& partner, std::int32_t first,
                                       std::int32_t last, ColumnOrder& order) {
  const auto paired = [&](std::int32_t p) { return partner[static_cast<std::size_t>(p)] >= first; };
  // For each letter, the next paired letter after it.
  std::vector<std::int32_t> nextPaired(static_cast<std::size_t>(last + 1), kNoColumn);
  for (std::int32_t p = last - 1; p >= first; --p)
    nextPaired[static_cast<std::size_t>(p)] = paired(p + 1) ? p + 1 : nextPaired[static_cast<std::size_t>(p + 1)];

  std::vector<std::int32_t> columnOf(static_cast<std::size_t>(last + 1), kNoColumn);
  for (std::int32_t p = first; p <= last; ++p) {
    std::int32_t& column = columnOf[static_cast<std::size_t>(p)];
    if (paired(p)) {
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
    const std::int32_t following = order.Next(previous) == kNoColumn ? order.First() : order.Next(previous);
    const bool free = nextPartner != kNoColumn && nextPartner < p && following != previous &&
                      following != columnOf[static_cast<std::size_t>(nextPartner)];
    column = free ? following : order.InsertAfter(previous);
  }
  return columnOf;
}

// Letters first..last gathered by column: each letter's column numbered in
// column order, and per column its most common letter (the first seen of
// equally common ones), that letter's count and the letters it holds.
struct ColumnTally {
  std::vector<std::int32_t> ofLetter;
  std::vector<char> mostCommon;
  std::vector<std::int64_t> held;
};

ColumnTally Tally(const std::vector<std::int32_t>& columnOf, const ColumnOrder& order, std::string_view letters,
                  std::int32_t first, std::int32_t last) {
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
  for (const LetterCounts& counts : seen) {
    tally.mostCommon.push_back(MostCommonLetter(counts));
    tally.held.push_back(TotalOf(counts));
  }
  return tally;
}

// The shortest text whose copies make up the whole text: the path of a
// short-period repeat may keep a multiple of the period from its start, so
// that its first copy, and the cycle of columns, holds several periods.
std::string ShortestRepeatingPart(const std::string& text) {
  const std::size_t length = text.size();
  for (std::size_t part = 1; part < length; ++part)
    if (length % part == 0 && text.compare(part, length - part, text, 0, length - part) == 0)
      return text.substr(0, part);
  return text;
}

// The letters that the units cover, in region positions; empty when none.
std::pair<std::int32_t, std::int32_t> CoveredLetters(const FoundRepeat& repeat) {
  if (repeat.units.empty()) return {1, 0};
  const std::int32_t offset = repeat.region.start;
  return {repeat.units.front().start - offset, repeat.units.back().end - offset};
}

// The consensus of the letters first..last laid out as copies, and the
// percentage of them that agree with it in their columns.
std::pair<std::string, double> LaidOutConsensus(const FoundRepeat& repeat, std::int32_t first, std::int32_t last) {
  ColumnOrder order;
  const std::vector<std::int32_t> columnOf = LayOutCopies(Partners(repeat.path, last), first, last, order);
  const ColumnTally tally = Tally(columnOf, order, repeat.letters, first, last);
  const std::int64_t fullest = *std::max_element(tally.held.begin(), tally.held.end());
  std::string consensus;
  std::vector<char> consensusLetter(tally.held.size(), kNoConsensusLetter);
  for (std::size_t column = 0; column < tally.held.size(); ++column) {
    if (2 * tally.held[column] < fullest) continue;
    consensusLetter[column] = tally.mostCommon[column];
    consensus += tally.mostCommon[column];
  }
  std::int32_t agreeing = 0;
  for (std::int32_t p = first; p <= last; ++p) {
    const auto column = static_cast<std::size_t>(tally.ofLetter[static_cast<std::size_t>(p - first)]);
    const char expected = consensusLetter[column];
    if (expected != kNoConsensusLetter && repeat.letters[static_cast<std::size_t>(p - 1)] == expected) ++agreeing;
  }
  return {consensus, 100.0 * agreeing / static_cast<double>(last - first + 1)};
}

}  // namespace

UnitColumns LayOutUnits(const FoundRepeat& repeat) {
  UnitColumns columns;
  const auto [first, last] = CoveredLetters(repeat);
  if (last < first) return columns;

  const std::vector<std::int32_t> partner = Partners(repeat.path, last);
  UnitLayout layout(partner, last);
  for (const PeriodicUnit& unit : repeat.units)
    layout.LayUnit(unit.start - repeat.region.start, unit.end - repeat.region.start);
  std::vector<std::int32_t> columnOf(static_cast<std::size_t>(last + 1), kNoColumn);
  for (std::int32_t p = first; p <= last; ++p) columnOf[static_cast<std::size_t>(p)] = layout.ColumnOf(p);
  ColumnTally tally = Tally(columnOf, layout.Order(), repeat.letters, first, last);

  const auto units = static_cast<std::int32_t>(repeat.units.size());
  columns.ofLetter = std::move(tally.ofLetter);
  for (std::size_t column = 0; column < tally.held.size(); ++column)
    columns.letters += 2 * tally.held[column] >= units ? tally.mostCommon[column] : kNoConsensusLetter;
  return columns;
}

void ProfileRepeat(FoundRepeat& repeat) {
  repeat.period = Period(repeat.path);
  const auto [first, last] = CoveredLetters(repeat);
  if (last < first) return;
  auto [consensus, identity] = LaidOutConsensus(repeat, first, last);
  consensus = ShortestRepeatingPart(consensus);

  // The path changes phase at indels, and where it keeps a multiple of the
  // period a letter lands in another copy's column: realigned with copies of
  // the consensus, each letter goes where the fewest edits put it.
  const auto covered = static_cast<std::size_t>(last - first + 1);
  const std::string_view letters =
      std::string_view(repeat.letters).substr(static_cast<std::size_t>(first - 1), covered);
  const auto affordable = [&](const std::string& candidate) {
    return !candidate.empty() && letters.size() * candidate.size() <= kMaxAlignmentCells;
  };
  for (int round = 0; affordable(consensus); ++round) {
    const CopyAlignment alignment = AlignWithCopies(letters, consensus);
    identity = 100.0 * static_cast<double>(alignment.matches) / static_cast<double>(letters.size());
    std::string supported = ShortestRepeatingPart(ConsensusOf(alignment));
    if (round == kMaxRealignments || supported == consensus || !affordable(supported)) break;
    consensus = std::move(supported);
  }
  // The path may keep a multiple of the period: a consensus whose length
  // divides that distance gives the period.
  if (repeat.period > 0 && !consensus.empty() && repeat.period % static_cast<std::int32_t>(consensus.size()) == 0)
    repeat.period = static_cast<std::int32_t>(consensus.size());
  repeat.consensus = std::move(consensus);
  repeat.identity = identity;
}

}  // namespace mirel
