#pragma once

#include "engine/fast/BandKernels.h"

namespace mirel::fast {

// How the fast engine runs; the results are the same whatever the choice.
struct EngineOptions {
  SimdLevel simd = BestSimdLevel();
  int threads = 0;  // 0: as many as are worth it for the table's size
};

}  // namespace mirel::fast
