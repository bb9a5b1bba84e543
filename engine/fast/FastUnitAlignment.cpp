#include "FastUnitAlignment.h"

#include "engine/core/Recurrence.h"
#include "engine/core/TraceBack.h"
#include "engine/fast/KernelDispatch.h"
#include "engine/fast/Wavefront.h"

namespace mirel::fast {
namespace {

// The best cell among those that the bands found: the first of the highest
// in row-major order, or (0, 0) when no cell beats the barrier.
TraceCell FillTables(UnitAlignmentWork& work, ProgressMeter& progress) {
  const BandInput& in = work.bands.input;
  TraceCell best{0, 0};
  std::int32_t bestScore = kBarrierScore;
  SweepBands(
      in, work.threads, work.bandBest, bestScore, 50, progress,
      [&](std::int32_t band, std::int32_t floor, BandSync& sync, BandBest& found) {
        work.kernels.unit(in, BandFirstRow(band, in.height), work.row.row, floor, work.moves.Band(band), sync, found);
      },
      [&](std::int32_t firstRow, const BandBest& found) {
        for (std::int32_t r = 0; r < in.height; ++r) {
          if (found.score[r] > bestScore) {
            bestScore = found.score[r];
            best = TraceCell{firstRow + r, found.column[r]};
          }
        }
      });
  return best;
}

}  // namespace

UnitAlignmentWork ObtainUnitAlignmentWork(const WorkSequence& region, const ScoringScheme& scoring,
                                          const RunLimits& limits, const EngineOptions& options) {
  const std::size_t n = region.size();
  // The straightforward layout's two n x n tables and two lists of 2n cells,
  // sized in 64 bits so that a 32-bit build is not bound by tables that it
  // never makes.
  const auto m = static_cast<std::uint64_t>(n);
  RequireWithinLimit(4 * m * m, limits);
  RequireWithinLimit(16 * m, limits);

  RequireBandedLength(n);
  const BandKernels kernels = KernelsFor(options.simd);
  const auto height = kernels.height;
  const auto rows = static_cast<std::int32_t>(n);
  const auto bands = static_cast<std::size_t>(BandCount(rows, height));
  const std::size_t listCells = BufferCount(2, n);
  EnsureMemoryAvailable(TotalBytes({BandDataBytes(n, height), TableRowBytes(n, height, false),
                                    MoveTableBytes(rows, height), BufferCount(bands, sizeof(BandBest)),
                                    BufferCount(2 * listCells, sizeof(TraceCell))}));

  const double cells = static_cast<double>(n) * static_cast<double>(n) / 2;
  UnitAlignmentWork work{kernels,
                         WavefrontThreads(options.threads, cells),
                         PrepareBandData(region, scoring, height),
                         PrepareTableRow(n, height, scoring.granularity, false),
                         ObtainMoveTable(rows, height),
                         std::vector<BandBest>(bands),
                         {},
                         {}};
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
