#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ProgressMeter.h"
#include "engine/fast/BandInput.h"

namespace mirel::fast {

// Runs bands 0 to bandCount - 1, each behind the band above it. With more
// than one thread, band b runs on worker b mod threads while the calling
// thread only waits; otherwise the calling thread runs the bands in order.
// bandsDone(k) is called on the calling thread, with k rising, whenever the
// first k bands have all finished; it may throw, which stops the workers.
// Worker numbers passed to runBand run from 0 to threads - 1.
void RunWavefront(std::int32_t bandCount, int threads,
                  const std::function<void(std::int32_t band, int worker, BandSync& sync)>& runBand,
                  const std::function<void(std::int32_t finishedBands)>& bandsDone);

// Runs every band of a table as a wavefront and hands each band's best cells
// to mergeBand on the calling thread, band by band in row order, reporting row
// i's percentage (i * percentScale / n) once row i is done. runBand gets a
// floor: the best score that its worker found in bands above this one, below
// which the band need not record a best cell.
void SweepBands(const BandInput& in, int threads, std::vector<BandBest>& bandBest, std::int32_t initialFloor,
                std::int32_t percentScale, ProgressMeter& progress,
                const std::function<void(std::int32_t band, std::int32_t floor, BandSync& sync, BandBest& found)>& runBand,
                const std::function<void(std::int32_t firstRow, const BandBest& found)>& mergeBand);

// Threads worth using for a table of about `cells` cells: 0 asks for one per
// processor core, fewer when the table is small.
int WavefrontThreads(int requested, double cells);

}  // namespace mirel::fast
