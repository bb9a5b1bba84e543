#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/HugePages.h"
#include "engine/core/ScoringScheme.h"
#include "engine/core/WorkSequence.h"
#include "engine/fast/BandInput.h"

namespace mirel::fast {

// The arrays behind a BandInput, made once per table from the sequence,
// which must outlive them.
struct BandData {
  std::vector<std::int32_t> pair;
  ZeroedVector<std::int32_t> columnCode;
  ZeroedVector<std::int32_t> columnLeft;
  std::vector<std::int32_t> fromAbove;
  BandInput input;
};

// Throws std::bad_alloc for a work sequence too long for the bands' 32-bit
// steps.
void RequireBandedLength(std::size_t n);

// Bytes that PrepareBandData takes for a work sequence of length n.
std::size_t BandDataBytes(std::size_t n, std::int32_t height);

// Fills the arrays on up to `threads` threads.
BandData PrepareBandData(const WorkSequence& sequence, const ScoringScheme& scoring, std::int32_t height,
                         int threads);

}  // namespace mirel::fast
