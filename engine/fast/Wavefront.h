#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/fast/BandInput.h"

namespace mirel::fast {

// Runs bands 0 to bandCount - 1, each behind the band above it. With more
// than one thread, `threads` threads of their own take the bands in order
// while the calling thread only waits; otherwise the calling thread runs the
// bands in order.
// bandsDone(k) is called on the calling thread, with k rising, whenever the
// first k bands have all finished; it may throw, which stops the workers.
// Worker numbers passed to runBand run from 0 to threads - 1.
void RunWavefront(std::int32_t bandCount, int threads,
                  const std::function<void(std::int32_t band, int worker, BandSync& sync)>& runBand,
                  const std::function<void(std::int32_t finishedBands)>& bandsDone);

// Threads worth using for a table of about `cells` cells: 0 asks for one per
// processor core, fewer when the table is small; more than the cores are
// never used.
int WavefrontThreads(int requested, double cells);

}  // namespace mirel::fast
