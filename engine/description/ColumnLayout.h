#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "mirel/Analysis.h"

// Letters of a repeat laid out in columns, as the units and as copies of one
// period: what both layouts share.
namespace mirel {

inline constexpr std::int32_t kNoColumn = -1;

// The columns, in order, as a list.
class ColumnOrder {
 public:
  std::int32_t Size() const { return static_cast<std::int32_t>(m_next.size()); }
  std::int32_t First() const { return m_first; }
  std::int32_t Next(std::int32_t column) const {
    return column == kNoColumn ? m_first : m_next[static_cast<std::size_t>(column)];
  }
  // A new column right after `column`, or first for kNoColumn.
  std::int32_t InsertAfter(std::int32_t column);

 private:
  std::vector<std::int32_t> m_next;
  std::int32_t m_first = kNoColumn;
};

// For each letter of the region up to lastLetter (region positions, from 1),
// the earlier letter that the path pairs it with by a diagonal move, or
// kNoColumn.
std::vector<std::int32_t> Partners(const TracePath& path, std::int32_t lastLetter);

// Letters first..last gathered by column: each letter's column numbered in
// column order, and per column its most common letter (the first seen of
// equally common ones) and the letters it holds.
struct ColumnTally {
  std::vector<std::int32_t> ofLetter;
  std::vector<char> mostCommon;
  std::vector<std::int64_t> held;
};
ColumnTally Tally(const std::vector<std::int32_t>& columnOf, const ColumnOrder& order, std::string_view letters,
                  std::int32_t first, std::int32_t last);

}  // namespace mirel
