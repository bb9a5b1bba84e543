/*
 * Converts between rows indexed by distance from the diagonal and the column-indexed windows that
 * bands read and write. All windows lie end to end in one score buffer, with a matching start
 * buffer when start values are wanted. A window stores no column of its own: the caller's first
 * row fixes it, so the same memory is addressed through Below by the band that writes it and
 * through Above by the next.
 */
#include "RowWindows.h"

#include "engine/core/Recurrence.h"
#include "engine/core/WorkBuffers.h"

namespace mirel::fast {

DistanceRow FirstTableRow(std::int32_t row, std::int32_t width, const ScoringScheme& scoring, bool withStart) {
  DistanceRow first{row, std::vector<std::int32_t>(static_cast<std::size_t>(width)), {}};
  // The diagonal holds the barrier rather than a row-zero score, so width must be at least 1.
  first.score[0] = kBarrierScore;
  for (std::int32_t d = 1; d < width; ++d) first.score[static_cast<std::size_t>(d)] = RowZeroScore(d, scoring.granularity);
  if (withStart) first.start.assign(static_cast<std::size_t>(width), row + kRowZeroStart);
  return first;
}

RowWindows::RowWindows(std::size_t count, const BandInput& in, bool withStart)
    : m_count(count), m_height(in.height), m_columns(WindowColumns(in.n, in.height, in.maxDistance)), m_withStart(withStart),
      m_score(count * static_cast<std::size_t>(m_columns), kBarrierScore),
      m_start(withStart ? m_score.size() : 0, 0) {}

std::size_t RowWindows::Bytes(std::size_t count, const BandInput& in, bool withStart) {
  const auto columns = static_cast<std::size_t>(WindowColumns(in.n, in.height, in.maxDistance));
  return BufferCount(BufferCount(count, columns), (withStart ? 2 : 1) * sizeof(std::int32_t));
}

RowWindow RowWindows::Window(std::size_t k, std::int32_t firstColumn) const {
  const std::size_t at = k * static_cast<std::size_t>(m_columns);
  // The pointers stay valid as long as the buffers, which are sized once in the constructor.
  return RowWindow{m_score.data() + at, m_withStart ? m_start.data() + at : nullptr, firstColumn};
}

void RowWindows::Write(std::size_t k, const DistanceRow& row) {
  // The window begins left of the diagonal, possibly at a negative column: for row 0 and height 8
  // it begins at -23, which puts d = 0 at index 23.
  const RowWindow window = Above(k, row.row + 1);
  for (std::int32_t c = window.firstColumn; c < window.firstColumn + m_columns; ++c) {
    const std::int32_t d = c - row.row;
    const bool inRow = d >= 0 && d < static_cast<std::int32_t>(row.score.size());
    const auto at = static_cast<std::size_t>(c - window.firstColumn);
    window.score[at] = inRow ? row.score[static_cast<std::size_t>(d)] : kBarrierScore;
    if (m_withStart) window.start[at] = inRow ? row.start[static_cast<std::size_t>(d)] : row.row;
  }
}

DistanceRow RowWindows::ReadBelow(std::size_t k, std::int32_t firstRow, std::int32_t width) const {
  const RowWindow window = Below(k, firstRow);
  const std::int32_t lastRow = firstRow + m_height - 1;
  DistanceRow row{lastRow, std::vector<std::int32_t>(static_cast<std::size_t>(width)), {}};
  if (m_withStart) row.start.resize(static_cast<std::size_t>(width));
  for (std::int32_t d = 0; d < width; ++d) {
    // This comes to 3 x height - 1 + d, the same place where Write puts distance d.
    const auto at = static_cast<std::size_t>(lastRow + d - window.firstColumn);
    row.score[static_cast<std::size_t>(d)] = window.score[at];
    if (m_withStart) row.start[static_cast<std::size_t>(d)] = window.start[at];
  }
  return row;
}

}  // namespace mirel::fast
