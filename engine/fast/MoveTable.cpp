/*
 * Sizes, allocates and reads the table of two-bit moves. MoveTableBytes and ObtainMoveTable walk
 * the same bands and step counts, so the size reported matches the size allocated. At inverts the
 * kernels' layout, turning a row and column into a band, a lane and a step.
 */
#include "MoveTable.h"

#include <bit>
#include <cstring>
#include <new>

#include "engine/core/HugePages.h"
#include "engine/core/Recurrence.h"
#include "engine/core/WorkBuffers.h"
#include "engine/fast/BandInput.h"
#include "engine/fast/TableSweep.h"

namespace mirel::fast {
namespace {

static_assert(std::endian::native == std::endian::little, "the kernels store each step's bits little-endian");

// Two bits for each lane: a height of 16 takes 4 bytes a step, and 32 fills the 64-bit word that
// At reads.
std::size_t StepBytes(std::int32_t height) { return static_cast<std::size_t>(height / 4); }

}  // namespace

std::size_t MoveTableBytes(const BandInput& in) {
  std::size_t total = 0;
  // Rows stop at n - 2 because row n - 1 has no column to the right of the diagonal.
  for (std::int32_t band = 0; band < BandCount(1, in.n - 2, in.height); ++band) {
    const auto steps = static_cast<std::size_t>(in.Steps(BandFirstRow(band, in.height)));
    total = TotalBytes({total, BufferCount(steps, StepBytes(in.height))});
  }
  return total;
}

MoveTable ObtainMoveTable(const BandInput& in) {
  MoveTable table;
  table.n = in.n;
  table.height = in.height;
  const std::int32_t bands = BandCount(1, in.n - 2, in.height);
  table.bandOffset.resize(static_cast<std::size_t>(bands));
  std::size_t offset = 0;
  for (std::int32_t band = 0; band < bands; ++band) {
    table.bandOffset[static_cast<std::size_t>(band)] = offset;
    offset += static_cast<std::size_t>(in.Steps(BandFirstRow(band, in.height))) * StepBytes(in.height);
  }
  table.bits.reset(new (std::nothrow) std::uint8_t[offset]);
  if (!table.bits) throw std::bad_alloc();
  AdviseHugePages(table.bits.get(), offset);
  return table;
}

std::int32_t MoveTable::At(std::int32_t row, std::int32_t column) const {
  if (row == 0 || column <= row) return kFreshStart;
  const std::int32_t band = (row - 1) / height;
  const std::int32_t lane = (row - 1) % height;
  const std::int32_t step = column + lane;
  // With height 8, cell (11, 14) is in band 1, whose first row is 9, at lane 2 and step 16. That
  // is 6 steps of 2 bytes in, and the move is in bits 2 and 10.
  const std::size_t at = bandOffset[static_cast<std::size_t>(band)] +
                         static_cast<std::size_t>(step - BandFirstRow(band, height) - 1) * StepBytes(height);
  std::uint64_t word = 0;
  std::memcpy(&word, bits.get() + at, StepBytes(height));
  const auto low = static_cast<std::int32_t>((word >> lane) & 1);
  const auto high = static_cast<std::int32_t>((word >> (height + lane)) & 1);
  return low | (high << 1);
}

}  // namespace mirel::fast
