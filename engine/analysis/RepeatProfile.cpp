#include "RepeatProfile.h"

#include <cstddef>
#include <map>
#include <vector>

namespace mirel {
namespace {

constexpr std::int32_t kNoColumn = -1;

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

// Lays each unit's letters into columns: a letter that the path pairs with
// a letter of an earlier unit takes that letter's column; any other letter
// takes the first column between its neighbours' that the unit leaves
// empty, or a new column there.
class UnitLayout {
 public:
  UnitLayout(const TracePath& path, std::int32_t lastLetter)
      : m_partner(static_cast<std::size_t>(lastLetter + 1), kNoColumn),
        m_columnOf(static_cast<std::size_t>(lastLetter + 1), kNoColumn) {
    for (std::size_t k = 1; k < path.size(); ++k)
      if (IsDiagonalMove(path[k - 1], path[k])) m_partner[static_cast<std::size_t>(path[k].column)] = path[k].row;
  }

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

  std::vector<std::int32_t> m_partner;
  std::vector<std::int32_t> m_columnOf;
  ColumnOrder m_order;
};

}  // namespace

UnitColumns LayOutUnits(const FoundRepeat& repeat) {
  UnitColumns columns;
  if (repeat.units.empty()) return columns;
  const std::int32_t offset = repeat.region.start;
  const std::int32_t first = repeat.units.front().start - offset;
  const std::int32_t last = repeat.units.back().end - offset;
  if (last < first) return columns;

  UnitLayout layout(repeat.path, last);
  for (const PeriodicUnit& unit : repeat.units) layout.LayUnit(unit.start - offset, unit.end - offset);
  // Each column's place in column order.
  std::vector<std::int32_t> rank(static_cast<std::size_t>(layout.Order().Size()));
  std::int32_t count = 0;
  for (std::int32_t column = layout.Order().First(); column != kNoColumn; column = layout.Order().Next(column))
    rank[static_cast<std::size_t>(column)] = count++;

  // Letters seen in each column, in the order first seen.
  std::vector<std::vector<std::pair<char, std::int32_t>>> seen(static_cast<std::size_t>(count));
  columns.ofLetter.reserve(static_cast<std::size_t>(last - first + 1));
  for (std::int32_t p = first; p <= last; ++p) {
    const std::int32_t column = rank[static_cast<std::size_t>(layout.ColumnOf(p))];
    columns.ofLetter.push_back(column);
    auto& counts = seen[static_cast<std::size_t>(column)];
    const char letter = repeat.letters[static_cast<std::size_t>(p - 1)];
    auto it = counts.begin();
    while (it != counts.end() && it->first != letter) ++it;
    if (it == counts.end()) counts.emplace_back(letter, 1);
    else ++it->second;
  }
  const auto units = static_cast<std::int32_t>(repeat.units.size());
  columns.letters.assign(static_cast<std::size_t>(count), kNoConsensusLetter);
  for (std::size_t column = 0; column < seen.size(); ++column) {
    std::int32_t inColumn = 0;
    std::pair<char, std::int32_t> most{'\0', 0};
    for (const auto& letterCount : seen[column]) {
      inColumn += letterCount.second;
      if (letterCount.second > most.second) most = letterCount;
    }
    if (2 * inColumn >= units) columns.letters[column] = most.first;
  }
  return columns;
}

void ProfileRepeat(FoundRepeat& repeat) {
  repeat.period = Period(repeat.path);
  const UnitColumns columns = LayOutUnits(repeat);
  if (columns.ofLetter.empty()) return;
  for (char letter : columns.letters)
    if (letter != kNoConsensusLetter) repeat.consensus += letter;
  const std::size_t first = static_cast<std::size_t>(repeat.units.front().start - repeat.region.start - 1);
  std::int32_t agreeing = 0;
  for (std::size_t k = 0; k < columns.ofLetter.size(); ++k)
    if (repeat.letters[first + k] == columns.letters[static_cast<std::size_t>(columns.ofLetter[k])]) ++agreeing;
  repeat.identity = 100.0 * agreeing / static_cast<double>(columns.ofLetter.size());
}

}  // namespace mirel
