#include "ReferenceUnitAlignment.h"

#include "ReferenceCell.h"
#include "engine/core/TraceBack.h"

namespace mirel::reference {

UnitAlignmentTables ObtainUnitAlignmentTables(std::size_t n, std::int32_t granularity, const RunLimits& limits) {
  const std::size_t cells = BufferCount(n, n);
  const std::size_t listCells = BufferCount(2, n);
  // The lists are two integers per cell; check them against the limit too.
  const std::size_t listBytes = RequireInt32BufferBytes(BufferCount(2, listCells), limits);
  const std::size_t tableBytes = RequireInt32BufferBytes(cells, limits);
  EnsureMemoryAvailable(TotalBytes({tableBytes, tableBytes, listBytes, listBytes}));

  UnitAlignmentTables tables;
  tables.n = n;
  tables.score = ObtainInt32Buffer(cells, limits);
  tables.move = ObtainInt32Buffer(cells, limits);
  tables.traceback.reserve(listCells);
  tables.path.reserve(listCells);

  for (std::size_t j = 0; j < n; ++j) {
    tables.score[j] = RowZeroScore(static_cast<std::int32_t>(j), granularity);
    tables.move[j] = kFreshStart;
  }
  for (std::size_t i = 0; i < n; ++i) {
    tables.score[i * n + i] = kBarrierScore;
    tables.move[i * n + i] = kFreshStart;
  }
  return tables;
}

namespace {

void FillTables(const WorkSequence& region, const ScoringScheme& scoring, UnitAlignmentTables& tables,
                ProgressMeter& progress) {
  const auto n = static_cast<std::int32_t>(region.size());

  for (std::int32_t i = 1; i < n; ++i) {
    progress.Report(RowPercent(i, 50, n));
    const std::int32_t* prevScore = &tables.score[static_cast<std::size_t>(i - 1) * tables.n];
    std::int32_t* score = &tables.score[static_cast<std::size_t>(i) * tables.n];
    std::int32_t* move = &tables.move[static_cast<std::size_t>(i) * tables.n];

    for (std::int32_t j = i + 1; j < n; ++j) {
      const auto choice = ChooseCell<Stage::UnitAlignment>(region, scoring, i, j, prevScore, score);
      score[j] = choice.score;
      move[j] = ByWinningMove<ScalarOps, Stage::UnitAlignment>(choice, kFreshStart, kDiagonal, kFromAbove, kFromLeft);
    }
  }
}

TraceCell FindBestCell(const UnitAlignmentTables& tables, ProgressMeter& progress) {
  const auto n = static_cast<std::int32_t>(tables.n);
  TraceCell best{0, 0};
  std::int32_t bestScore = kBarrierScore;
  for (std::int32_t i = 1; i < n; ++i) {
    progress.Report(RowPercent(i, 50, n) + 50);
    const std::int32_t* score = &tables.score[static_cast<std::size_t>(i) * tables.n];
    for (std::int32_t j = i + 1; j < n; ++j) {
      if (score[j] > bestScore) {
        bestScore = score[j];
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
  const auto moveAt = [&tables](std::int32_t row, std::int32_t column) {
    return tables.move[static_cast<std::size_t>(row) * tables.n + static_cast<std::size_t>(column)];
  };
  return TraceBack(best, moveAt, tables.traceback, tables.path);
}

}  // namespace mirel::reference
