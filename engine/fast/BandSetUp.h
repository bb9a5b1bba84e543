#pragma once

#include <cstddef>
#include <functional>

#include "engine/core/ScoringScheme.h"
#include "engine/core/WorkSequence.h"
#include "engine/fast/BandData.h"
#include "engine/fast/BandInput.h"
#include "mirel/Analysis.h"

namespace mirel::fast {

// What every table swept in bands starts from.
struct BandSetUp {
  BandKernels kernels;  // the best that the processor has, or the one asked for
  int threads;
  BandData bands;  // with the caller's request to stop
};

// Bytes that a table's own work takes besides its band data, from the
// table's shape (its size, band height and distance limit) and threads.
using TableWorkBytes = std::function<std::size_t(const BandInput& shape, int threads)>;

// Chooses the kernels and the threads for a table of the work sequence and
// prepares its band data, once the memory of the band data and of the
// table's work is known to be available. Throws std::bad_alloc for a work
// sequence too long for the bands or when the memory cannot be had.
BandSetUp SetUpBands(const WorkSequence& sequence, const ScoringScheme& scoring, const EngineOptions& options,
                     const TableWorkBytes& workBytes);

// Cells that a table of the work sequence computes, for deciding on threads.
double TableCells(std::size_t n, const ScoringScheme& scoring);

}  // namespace mirel::fast
