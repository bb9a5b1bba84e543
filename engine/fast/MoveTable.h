#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/fast/BandInput.h"

namespace mirel::fast {

// The unit alignment's moves, two bits a cell, kept only for the cells above
// the diagonal and laid out as the band kernels write them: band by band,
// step by step, 2 x height bits a step.
struct MoveTable {
  std::int32_t n = 0;
  std::int32_t height = 0;
  std::vector<std::size_t> bandOffset;  // where each band's first step begins
  std::unique_ptr<std::uint8_t[]> bits;  // left unset: the kernels write every step

  std::uint8_t* Band(std::int32_t band) { return bits.get() + bandOffset[static_cast<std::size_t>(band)]; }

  // The move recorded for cell (row, column); 0, a fresh start, for row 0 and
  // the diagonal, whose cells hold no other.
  std::int32_t At(std::int32_t row, std::int32_t column) const;
};

// Bytes of the table for the bands of a table; throws std::bad_alloc when
// that size cannot be represented.
std::size_t MoveTableBytes(const BandInput& in);

// An unfilled table; throws std::bad_alloc when it cannot be obtained.
MoveTable ObtainMoveTable(const BandInput& in);

}  // namespace mirel::fast
