/*
 * Keeps the whole score and move tables so that the best path can be followed back cell by cell.
 * Row 0 and the diagonal are written first, FillTables works down the rows from them, FindBestCell
 * scans the finished scores, and TraceBack follows the moves from the cell found. The filling and
 * the scan report the first and the second half of the progress.
 */
#include "ReferenceUnitAlignment.h"

#include "ReferenceCell.h"
#include "engine/core/TraceBack.h"

namespace mirel::reference {

UnitAlignmentTables ObtainUnitAlignmentTables(std::size_t n, const ScoringScheme& scoring, const RunLimits& limits) {
  const std::int32_t width = RowWidth(n, scoring);
  const std::size_t cells = BufferCount(n, static_cast<std::size_t>(width));
  // Each move back lowers the row, the column or both by one, so a path has fewer than 2n cells:
  // for n = 100 there is room for 200.
  const std::size_t listCells = BufferCount(2, n);
  // The lists are two integers per cell; check them against the limit too,
  // after the tables as the fast engine does, so that both name the same buffer.
  const std::size_t tableBytes = RequireInt32BufferBytes(cells, limits);
  const std::size_t listBytes = RequireInt32BufferBytes(BufferCount(2, listCells), limits);
  EnsureMemoryAvailable(TotalBytes({tableBytes, tableBytes, listBytes, listBytes}));

  UnitAlignmentTables tables;
  tables.n = n;
  tables.width = width;
  tables.score = ObtainInt32Buffer(cells, limits);
  tables.move = ObtainInt32Buffer(cells, limits);
  tables.traceback.reserve(listCells);
  tables.path.reserve(listCells);

  for (std::int32_t d = 0; d < width; ++d) {
    tables.score[static_cast<std::size_t>(d)] = RowZeroScore(d, scoring.granularity);
    tables.move[static_cast<std::size_t>(d)] = kFreshStart;
  }
  // Must follow the loop over row 0, so that cell (0, 0) ends as a barrier and not with its row 0
  // score.
  for (std::size_t i = 0; i < n; ++i) {
    tables.score[i * static_cast<std::size_t>(width)] = kBarrierScore;
    tables.move[i * static_cast<std::size_t>(width)] = kFreshStart;
  }
  return tables;
}

namespace {

void FillTables(const WorkSequence& region, const ScoringScheme& scoring, UnitAlignmentTables& tables,
                ProgressMeter& progress) {
  const auto n = static_cast<std::int32_t>(region.size());
  for (std::int32_t i = 1; i < n; ++i) {
    progress.Report(RowPercent(i, 50, n));
    // Each pointer starts on its own row's diagonal, so index d means column i - 1 + d in the row
    // above and i + d in this one; the diagonal neighbour therefore has the same index d.
    const std::int32_t* prevScore = &tables.score[tables.At(i - 1, i - 1)];
    std::int32_t* score = &tables.score[tables.At(i, i)];
    std::int32_t* move = &tables.move[tables.At(i, i)];
    for (std::int32_t d = 1; d < tables.width && i + d < n; ++d) {
      const auto choice = ChooseCell<Stage::UnitAlignment>(region, scoring, i, d, prevScore, score);
      score[d] = choice.score;
      move[d] = ByWinningMove<ScalarOps, Stage::UnitAlignment>(choice, kFreshStart, kDiagonal, kFromAbove, kFromLeft);
    }
  }
}

// Returns (0, 0), whose move is kFreshStart, when there is no cell to scan, as with n = 2.
TraceCell FindBestCell(const UnitAlignmentTables& tables, ProgressMeter& progress) {
  const auto n = static_cast<std::int32_t>(tables.n);
  TraceCell best{0, 0};
  std::int32_t bestScore = kBarrierScore;
  for (std::int32_t i = 1; i < n; ++i) {
    progress.Report(RowPercent(i, 50, n) + 50);
    for (std::int32_t j = i + 1; j < n && j - i < tables.width; ++j) {
      const std::int32_t score = tables.score[tables.At(i, j)];
      if (score > bestScore) {
        bestScore = score;
        best = TraceCell{i, j};
      }
    }
  }
  return best;
}

}  // namespace

TracePath AlignUnits(const WorkSequence& region, const ScoringScheme& scoring, UnitAlignmentTables& tables,
                     ProgressMeter& progress) {
  FillTables(region, scoring, tables, progress);
  const TraceCell best = FindBestCell(tables, progress);
  const auto moveAt = [&tables](std::int32_t row, std::int32_t column) { return tables.move[tables.At(row, column)]; };
  return TraceBack(best, moveAt, tables.traceback, tables.path);
}

}  // namespace mirel::reference
