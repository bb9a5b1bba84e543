#include "FastUnitAlignment.h"

#include "engine/core/Recurrence.h"
#include "engine/core/TraceBack.h"
#include "engine/fast/BandSetUp.h"

namespace mirel::fast {
namespace {

// The best cell among those that the bands found: the first of the highest
// in row-major order, or (0, 0) when no cell beats the barrier.
TraceCell FillTables(UnitAlignmentWork& work, ProgressMeter& progress) {
  const BandInput& in = work.bands.input;
  TraceCell best{0, 0};
  std::int32_t bestScore = kBarrierScore;
  SweepTable(TableSweep{in, work.storage, work.kernels.unit, work.threads, work.firstRow, bestScore, true, 50,
                        [&](std::int32_t band, BandTask& task) { task.moves = work.moves.Band(band); },
                        [&](std::int32_t firstRow, const BandBest& found) {
                          for (std::int32_t r = 0; r < in.height; ++r) {
                            if (found.score[r] > bestScore) {
                              bestScore = found.score[r];
                              best = TraceCell{firstRow + r, found.column[r]};
                            }
                          }
                        }},
             progress);
  return best;
}

}  // namespace

UnitAlignmentWork ObtainUnitAlignmentWork(const WorkSequence& region, const ScoringScheme& scoring,
                                          const RunLimits& limits, const EngineOptions& options) {
  const std::size_t n = region.size();
  // The straightforward layout's two tables of n rows and two lists of 2n
  // cells, sized in 64 bits so that a 32-bit build is not bound by tables
  // that it never makes.
  const auto m = static_cast<std::uint64_t>(n);
  RequireWithinLimit(4 * m * static_cast<std::uint64_t>(RowWidth(n, scoring)), limits);
  RequireWithinLimit(16 * m, limits);

  const std::size_t listCells = BufferCount(2, n);
  BandSetUp setUp = SetUpBands(region, scoring, options, [&](const BandInput& shape, int threads) {
    return TotalBytes({SweepStorage::Bytes(shape, threads, false), MoveTableBytes(shape),
                       BufferCount(2 * listCells, sizeof(TraceCell))});
  });
  BandData& bands = setUp.bands;
  DistanceRow firstRow = FirstTableRow(0, TableWidth(bands.input), scoring, false);
  SweepStorage storage(bands.input, setUp.threads, false);
  MoveTable moves = ObtainMoveTable(bands.input);
  UnitAlignmentWork work{setUp.kernels,    setUp.threads, std::move(bands), std::move(firstRow), std::move(storage),
                         std::move(moves), {},            {}};
  work.traceback.reserve(listCells);
  work.path.reserve(listCells);
  return work;
}

TracePath AlignUnits(UnitAlignmentWork& work, ProgressMeter& progress) {
  const TraceCell best = FillTables(work, progress);
  // The best cell is known already; the search's progress is still sent.
  const std::int32_t n = work.bands.input.n;
  for (std::int32_t i = 1; i < n; ++i) progress.Report(RowPercent(i, 50, n) + 50);

  const auto moveAt = [&moves = work.moves](std::int32_t row, std::int32_t column) { return moves.At(row, column); };
  return TraceBack(best, moveAt, work.traceback, work.path);
}

}  // namespace mirel::fast
