#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ProgressMeter.h"
#include "engine/core/ScoringScheme.h"
#include "engine/core/WorkBuffers.h"
#include "engine/core/WorkSequence.h"
#include "engine/fast/BandData.h"
#include "engine/fast/MoveTable.h"
#include "engine/fast/TableSweep.h"

// The unit alignment in vectorised bands on several threads, with the same
// path and progress as the straightforward one. It keeps two bits a cell for
// the moves and no score table: the best cell is found while filling.
namespace mirel::fast {

struct UnitAlignmentWork {
  BandKernels kernels;
  int threads;
  BandData bands;
  DistanceRow firstRow;
  SweepStorage storage;
  MoveTable moves;
  std::vector<TraceCell> traceback;
  TracePath path;
};

// Obtains what the alignment of a region work sequence needs. Throws
// std::bad_alloc when the straightforward alignment's tables or lists would
// exceed the limits or when the memory cannot be had.
UnitAlignmentWork ObtainUnitAlignmentWork(const WorkSequence& region, const ScoringScheme& scoring,
                                          const RunLimits& limits, const EngineOptions& options);

// Reports the rows of the fill once all their cells are done, then those of
// the best-cell search, on the calling thread.
TracePath AlignUnits(UnitAlignmentWork& work, ProgressMeter& progress);

}  // namespace mirel::fast
