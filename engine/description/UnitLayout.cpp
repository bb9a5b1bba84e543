/*
 * Lays the units of a repeat out in shared columns and derives one consensus letter per column.
 * LayOutUnits turns sequence positions into region positions, has UnitLayout place the units one
 * after another, and passes the finished columns to Tally. The order of the units matters, as a
 * letter finds its column through a partner in a unit already laid out.
 */
#include <utility>
#include <vector>

#include "ColumnLayout.h"
#include "mirel/Analysis.h"

namespace mirel {
namespace {

// Lays each unit's letters into columns: a letter that the path pairs with
// a letter of an earlier unit takes that letter's column; any other letter
// takes the first column between its neighbours' that the unit leaves
// empty, or a new column there.
class UnitLayout {
 public:
  UnitLayout(std::vector<std::int32_t> partner, std::int32_t lastLetter)
      : m_partner(std::move(partner)), m_columnOf(static_cast<std::size_t>(lastLetter + 1), kNoColumn) {}

  // Works in two passes: letters paired with earlier units are placed first, so that each
  // remaining letter knows the columns on both sides of it.
  void LayUnit(std::int32_t first, std::int32_t last) {
    std::vector<bool> used(static_cast<std::size_t>(m_order.Size()), false);
    for (std::int32_t p = first; p <= last; ++p) {
      const std::int32_t partner = m_partner[static_cast<std::size_t>(p)];
      // A partner inside the same unit is passed over, since both letters would otherwise share
      // one column; such a letter waits for the second pass.
      if (partner != kNoColumn && partner < first) Place(p, ColumnOf(partner), used);
    }
    std::int32_t previous = kNoColumn;
    for (std::int32_t p = first; p <= last; ++p) {
      // Before the unit's first letter previous is kNoColumn, which makes the search start at the
      // first column and puts a new column in front of it.
      if (ColumnOf(p) == kNoColumn) Place(p, FreeColumnAfter(previous, NextPlaced(p, last), used), used);
      previous = ColumnOf(p);
    }
  }

  const std::vector<std::int32_t>& Columns() const { return m_columnOf; }
  const ColumnOrder& Order() const { return m_order; }

 private:
  std::int32_t ColumnOf(std::int32_t p) const { return m_columnOf[static_cast<std::size_t>(p)]; }

  void Place(std::int32_t p, std::int32_t column, std::vector<bool>& used) {
    m_columnOf[static_cast<std::size_t>(p)] = column;
    // used was sized when the unit began, and a column added since has an id past its end.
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
    // Stopping at bound keeps the unit's letters in column order. With the order 0, 1 and
    // neighbours in both, a letter between them finds nothing free and gets column 2, and the
    // order becomes 0, 2, 1.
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
  // Region positions count from 1 just after region.start: with a start of 100, a unit that starts
  // at 101 has its first letter at 1.
  const std::int32_t offset = repeat.region.start;
  const std::int32_t first = repeat.units.front().start - offset;
  const std::int32_t last = repeat.units.back().end - offset;
  if (last < first) return columns;

  UnitLayout layout(Partners(repeat.path, last), last);
  for (const PeriodicUnit& unit : repeat.units) layout.LayUnit(unit.start - offset, unit.end - offset);
  // The units must cover first to last without a gap, because Tally looks up the column of each
  // letter between them.
  ColumnTally tally = Tally(layout.Columns(), layout.Order(), repeat.letters, first, last);

  const auto units = static_cast<std::int32_t>(repeat.units.size());
  columns.ofLetter = std::move(tally.ofLetter);
  // Of 5 units, 3 letters in a column are enough (6 >= 5) and 2 are not (4 < 5). A column that
  // falls short still adds an entry, so the column numbers in ofLetter keep matching the places in
  // letters.
  for (std::size_t column = 0; column < tally.held.size(); ++column)
    columns.letters += 2 * tally.held[column] >= units ? tally.mostCommon[column] : kNoConsensusLetter;
  return columns;
}

}  // namespace mirel
