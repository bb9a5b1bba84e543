#pragma once

// The band kernel, written once over a vector type. Each instruction set's
// source file includes it after its vector type and is compiled with its own
// flags. Everything is in an unnamed namespace so that a copy built for one
// instruction set can never be the one that the linker keeps for another.

#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/Recurrence.h"
#include "engine/core/ScoringScheme.h"
#include "engine/fast/BandInput.h"

namespace mirel::fast {
namespace {

// Steps between two looks at the band above: short enough for bands of a
// few hundred steps to run side by side.
constexpr std::int32_t kChunkSteps = 128;

// One band. kRegion: the region search (start values, the stage-1 choice),
// otherwise the unit alignment (moves, the stage-2 choice). kEquality: pair
// scores by comparison of the residue codes instead of a table look-up.
// kColumnBests: each column's best cell instead of each row's. kCapture:
// every lane's cells at every step as well.
template <class Isa, std::size_t K, bool kRegion, bool kEquality, bool kColumnBests, bool kCapture>
class Band {
  static constexpr Stage kStage = kRegion ? Stage::RegionSearch : Stage::UnitAlignment;
  using Vec = typename Isa::Vec;
  using Mask = typename Isa::Mask;
  static constexpr std::size_t V = Isa::kLanes;
  static constexpr std::size_t kLanesInBand = K * V;
  static constexpr std::int32_t H = static_cast<std::int32_t>(kLanesInBand);
  static_assert(H <= kMaxBandHeight && H % 4 == 0);

 public:
  Band(const BandInput& input, const BandTask& task)
      : m_n(input.n), m_i0(task.firstRow), m_maxDistance(input.maxDistance), m_lastStep(input.LastStep(task.firstRow)),
        m_columnCode(input.columnCode), m_columnLeft(input.columnLeft), m_pair(input.pair), m_above(task.above),
        m_below(task.below), m_moves(task.moves), m_columnBests(task.columnBests), m_capture(task.capture),
        m_floor(task.floor),
        m_match(Isa::Broadcast(input.match)), m_mismatch(Isa::Broadcast(input.mismatch)),
        m_left(Isa::Broadcast(input.left)),
        m_freshStartFactor(Isa::Broadcast(input.freshStartFactor)) {
    alignas(64) std::int32_t lanes[6][kLanesInBand];
    for (std::int32_t r = 0; r < H; ++r) {
      const auto lane = static_cast<std::size_t>(r);
      lanes[0][lane] = m_i0 + r;
      lanes[1][lane] = 2 * r;
      lanes[2][lane] = r;
      // Lanes beyond the table's last row compute nothing that is kept.
      const std::int32_t code = m_i0 + r < m_n ? ResidueCode(input.sequence[m_i0 + r]) : 0;
      lanes[3][lane] = code;
      lanes[4][lane] = code * kSymbolCount;
      lanes[5][lane] = m_i0 + r < m_n ? input.fromAbove[code] : 0;
    }
    for (std::size_t k = 0; k < K; ++k) {
      m_rowIndex[k] = Isa::Load(&lanes[0][k * V]);
      m_twiceLane[k] = Isa::Load(&lanes[1][k * V]);
      m_lane[k] = Isa::Load(&lanes[2][k * V]);
      m_rowCode[k] = Isa::Load(&lanes[3][k * V]);
      m_rowPairBase[k] = Isa::Load(&lanes[4][k * V]);
      m_rowUp[k] = Isa::Load(&lanes[5][k * V]);
    }
    // Before the first step, at step firstRow: lane r stands at column
    // firstRow - r, at distance -2r from the diagonal.
    for (std::int32_t r = 0; r < H; ++r)
      lanes[0][static_cast<std::size_t>(r)] = FreshStart<ScalarOps>(-2 * r, input.freshStartFactor);
    for (std::size_t k = 0; k < K; ++k) {
      m_fresh[k] = Isa::Load(&lanes[0][k * V]);
      m_score[k] = Isa::Broadcast(kBarrierScore);
      m_start[k] = m_rowIndex[k];
      m_bestScore[k] = Isa::Broadcast(task.floor);
      m_bestStep[k] = Isa::Broadcast(0);
      m_bestStart[k] = Isa::Broadcast(0);
      m_columnScore[k] = Isa::Broadcast(task.floor);
      m_columnRow[k] = Isa::Broadcast(0);
      m_columnStart[k] = Isa::Broadcast(0);
    }
  }

  // Inlined into a caller that holds the band as a local whose address never
  // escapes, so that the compiler keeps its vectors in registers: through a
  // pointer, every store to the table row might change them.
  [[gnu::always_inline]] void Run(BandSync& sync, BandBest& best) {
    if (!sync.AwaitAbove(m_i0 + H)) return;
    ShiftIn(m_up, m_score, Above(m_above.score, m_i0));
    if constexpr (kRegion) ShiftIn(m_startUp, m_start, Above(m_above.start, m_i0));
    // Every lane holds a cell of the table, away from the distance limit,
    // from the step where the last lane has left the diagonal up to the step
    // where the first lane reaches the table's last column or the last
    // distance before the limit.
    const std::int32_t steadyFirst = m_i0 + 2 * H - 1;
    const std::int32_t steadyLast = m_n - 1 < m_i0 + m_maxDistance - 1 ? m_n - 1 : m_i0 + m_maxDistance - 1;
    // Step t reads column t above and writes column t - H + 1 below.
    const RowCursor cursor{m_above.score,       m_above.start,
                           -m_above.firstColumn, m_below.score,
                           m_below.start,       1 - H - m_below.firstColumn,
                           m_columnBests ? *m_columnBests : ColumnBests{}};
    const std::int32_t lastStep = m_lastStep;
    for (std::int32_t t = m_i0 + 1; t <= lastStep;) {
      const std::int32_t chunkEnd = t + kChunkSteps < lastStep + 1 ? t + kChunkSteps : lastStep + 1;
      // Step t reads the column that the band above writes at step t + H - 1.
      if (!sync.AwaitAbove(chunkEnd - 1 + H)) return;
      for (; t < chunkEnd; ++t) {
        if (t < steadyFirst || t > steadyLast) Step<true>(t, cursor);
        else Step<false>(t, cursor);
      }
      sync.Publish(chunkEnd);
    }
    Report(best);
  }

 private:
  // Cell (firstRow - 1, column) of the row above.
  std::int32_t Above(const std::int32_t* row, std::int32_t column) const { return row[column - m_above.firstColumn]; }

  // Where step t reads the row above and writes the row below: locals, so
  // that stores through them are not taken to change the band's members.
  struct RowCursor {
    const std::int32_t* aboveScore;
    const std::int32_t* aboveStart;
    std::int32_t aboveOffset;  // of step t's column in the window above: t + aboveOffset
    std::int32_t* belowScore;
    std::int32_t* belowStart;
    std::int32_t belowOffset;
    ColumnBests columns;
  };

  // out = in moved down by one lane across the whole band, with x in lane 0.
  [[gnu::always_inline]] static void ShiftIn(Vec* out, const Vec* in, std::int32_t x) {
    for (std::size_t k = K - 1; k > 0; --k) out[k] = Isa::ShiftIn(in[k], in[k - 1]);
    out[0] = Isa::ShiftIn(in[0], Isa::Broadcast(x));
  }

  template <bool kMasked>
  [[gnu::always_inline]] void Step(std::int32_t t, const RowCursor& cursor) {
    Vec diagonal[K];
    [[maybe_unused]] Vec startDiagonal[K];
    for (std::size_t k = 0; k < K; ++k) diagonal[k] = m_up[k];
    ShiftIn(m_up, m_score, cursor.aboveScore[t + cursor.aboveOffset]);
    if constexpr (kRegion) {
      for (std::size_t k = 0; k < K; ++k) startDiagonal[k] = m_startUp[k];
      ShiftIn(m_startUp, m_start, cursor.aboveStart[t + cursor.aboveOffset]);
    }
    if constexpr (kColumnBests) TakeColumn(t, cursor.columns);
    // BandInput::ColumnIndex(t), spelt out: no function shared with other
    // files is called from here.
    const std::int32_t column = m_n + H - 1 - t;
    const Vec step = Isa::Broadcast(t);
    std::uint64_t lowBits = 0;
    std::uint64_t highBits = 0;

#pragma GCC unroll 4
    for (std::size_t k = 0; k < K; ++k) {
      const Vec code = Isa::Load(&m_columnCode[column + static_cast<std::int32_t>(k * V)]);
      Vec pair;
      if constexpr (kEquality)
        pair = Isa::Select(Isa::Equal(code, m_rowCode[k]), m_match, m_mismatch);
      else
        pair = Isa::Gather(m_pair, Isa::Add(m_rowPairBase[k], code));
      // Each step moves every lane one column on: the fresh start grows by
      // its factor, without a multiplication.
      m_fresh[k] = Isa::Add(m_fresh[k], m_freshStartFactor);
      Vec left;
      if constexpr (kEquality)
        left = m_left;
      else
        left = Isa::Load(&m_columnLeft[column + static_cast<std::int32_t>(k * V)]);
      Candidates<Isa> candidates =
          CellCandidates<Isa>(m_fresh[k], diagonal[k], pair, m_up[k], m_rowUp[k], m_score[k], left);
      // Lane r is at distance t - firstRow - 2r from the diagonal.
      Mask started{};
      Mask valid{};
      if constexpr (kMasked) {
        started = Isa::Greater(Isa::Broadcast(t - m_i0), m_twiceLane[k]);
        const Mask atLimit = Isa::Equal(Isa::Broadcast(t - m_i0 - m_maxDistance), m_twiceLane[k]);
        const Mask beyond = Isa::Greater(Isa::Broadcast(t - m_i0 - m_maxDistance), m_twiceLane[k]);
        const Mask finished = Isa::Greater(Isa::Broadcast(t - m_n + 1), m_lane[k]);
        candidates.fromAbove = BeyondTheLimit<Isa>(atLimit, candidates.fromAbove);
        valid = Isa::AndNot(Isa::AndNot(started, beyond), finished);
      }
      const Choice<Isa> choice = Choose<Isa, kStage>(candidates);
      Vec score = choice.score;
      if constexpr (kRegion) {
        Vec start = ByWinningMove<Isa, kStage>(choice, m_rowIndex[k], startDiagonal[k], m_startUp[k], m_start[k]);
        // A lane that has not left the diagonal yet holds the diagonal cell.
        if constexpr (kMasked) start = Isa::Select(started, start, m_rowIndex[k]);
        m_start[k] = start;
      } else {
        // Move 1 or 3 sets the low bit, move 2 or 3 the high bit.
        const Mask low = Isa::AndNot(Isa::Or(choice.leftWins, Isa::Not(choice.freshWins)), choice.aboveWins);
        lowBits |= static_cast<std::uint64_t>(Isa::Bits(low)) << (k * V);
        highBits |= static_cast<std::uint64_t>(Isa::Bits(Isa::Or(choice.aboveWins, choice.leftWins))) << (k * V);
      }
      if constexpr (kMasked) score = Isa::Select(started, score, Isa::Broadcast(kBarrierScore));
      m_score[k] = score;

      if constexpr (kColumnBests) {
        // A column's cells come row after row: the first row of its highest
        // score is kept.
        Mask take = Isa::Greater(score, m_columnScore[k]);
        if constexpr (kMasked) take = Isa::And(take, valid);
        if (Isa::Any(take)) {
          m_columnScore[k] = Isa::Select(take, score, m_columnScore[k]);
          m_columnRow[k] = Isa::Select(take, m_rowIndex[k], m_columnRow[k]);
          m_columnStart[k] = Isa::Select(take, m_start[k], m_columnStart[k]);
          m_columnsLiveUntil = t + H;
        }
      } else {
        Mask better = Isa::Greater(score, m_bestScore[k]);
        if constexpr (kMasked) better = Isa::And(better, valid);
        if (Isa::Any(better)) {
          m_bestScore[k] = Isa::Select(better, score, m_bestScore[k]);
          m_bestStep[k] = Isa::Select(better, step, m_bestStep[k]);
          if constexpr (kRegion) m_bestStart[k] = Isa::Select(better, m_start[k], m_bestStart[k]);
        }
      }
    }
    if constexpr (kColumnBests) GiveBackColumn(t - H + 1, cursor.columns);
    Isa::StoreLast(cursor.belowScore + (t + cursor.belowOffset), m_score[K - 1]);
    if constexpr (kRegion) {
      Isa::StoreLast(cursor.belowStart + (t + cursor.belowOffset), m_start[K - 1]);
    } else {
      const std::uint64_t word = lowBits | (highBits << H);
      std::memcpy(m_moves + static_cast<std::size_t>(t - m_i0 - 1) * (H / 4), &word, H / 4);
    }
    if constexpr (kCapture) {
      const std::size_t at = static_cast<std::size_t>(t - m_i0 - 1) * static_cast<std::size_t>(H);
      for (std::size_t k = 0; k < K; ++k) {
        Isa::Store(m_capture->score + at + k * V, m_score[k]);
        if constexpr (kRegion) Isa::Store(m_capture->start + at + k * V, m_start[k]);
      }
    }
  }

  // Lane r follows column t - r down the band: at step t, lane 0 takes
  // column t's best cell of the rows above (the floor, outside the columns
  // kept), and after the step lane H - 1 gives back column t - H + 1's best
  // of the rows down to the band's last.
  //
  // Cells above the floor are rare (a region's), and a column's row and
  // start mean nothing while its score is the floor. So while every lane
  // holds the floor and the columns taken hold it too, the lanes are left as
  // they are and nothing is given back: each column keeps what it had. A
  // column above the floor, taken or found, keeps the lanes moving until it
  // has left the band, H steps on.
  [[gnu::always_inline]] void TakeColumn(std::int32_t t, const ColumnBests& bests) {
    const bool kept = t >= bests.firstColumn && t <= bests.lastColumn;
    const auto at = static_cast<std::size_t>(t - bests.firstColumn);
    const std::int32_t aboveFloor = kept ? bests.score[at] : 0;
    if (aboveFloor > 0) m_columnsLiveUntil = t + H;
    if (t > m_columnsLiveUntil) return;
    ShiftIn(m_columnScore, m_columnScore, WrapAdd(m_floor, aboveFloor));
    ShiftIn(m_columnRow, m_columnRow, kept ? bests.row[at] : 0);
    ShiftIn(m_columnStart, m_columnStart, kept ? bests.start[at] : 0);
  }
  [[gnu::always_inline]] void GiveBackColumn(std::int32_t column, const ColumnBests& bests) const {
    // Columns left of the band's first row were never taken.
    if (column + H - 1 > m_columnsLiveUntil) return;
    if (column <= m_i0 || column < bests.firstColumn || column > bests.lastColumn) return;
    alignas(64) std::int32_t lanes[3][V];
    Isa::Store(lanes[0], m_columnScore[K - 1]);
    Isa::Store(lanes[1], m_columnRow[K - 1]);
    Isa::Store(lanes[2], m_columnStart[K - 1]);
    const auto at = static_cast<std::size_t>(column - bests.firstColumn);
    bests.score[at] = WrapSub(lanes[0][V - 1], m_floor);
    bests.row[at] = lanes[1][V - 1];
    bests.start[at] = lanes[2][V - 1];
  }

  void Report(BandBest& best) const {
    for (std::size_t k = 0; k < K; ++k) {
      Isa::Store(&best.score[k * V], m_bestScore[k]);
      Isa::Store(&best.column[k * V], m_bestStep[k]);
      Isa::Store(&best.start[k * V], m_bestStart[k]);
    }
    // The step, less the lane, is the column.
    for (std::int32_t r = 0; r < H; ++r) best.column[static_cast<std::size_t>(r)] -= r;
    for (std::size_t r = kLanesInBand; r < kMaxBandHeight; ++r) best.score[r] = std::numeric_limits<std::int32_t>::min();
  }

  std::int32_t m_n;
  std::int32_t m_i0;
  std::int32_t m_maxDistance;
  std::int32_t m_lastStep;
  const std::int32_t* m_columnCode;
  const std::int32_t* m_columnLeft;
  const std::int32_t* m_pair;
  RowWindow m_above;
  RowWindow m_below;
  std::uint8_t* m_moves;
  ColumnBests* m_columnBests;
  BandCapture* m_capture;
  std::int32_t m_floor;
  // The last step at which a lane may hold a column's cell above the floor.
  std::int32_t m_columnsLiveUntil = std::numeric_limits<std::int32_t>::min();
  Vec m_match, m_mismatch, m_left, m_freshStartFactor;

  Vec m_rowIndex[K], m_twiceLane[K], m_lane[K], m_rowCode[K], m_rowPairBase[K], m_rowUp[K];
  Vec m_score[K], m_up[K], m_fresh[K], m_start[K], m_startUp[K];
  Vec m_bestScore[K], m_bestStep[K], m_bestStart[K];
  Vec m_columnScore[K], m_columnRow[K], m_columnStart[K];  // each lane's column's best cell so far
};

template <class Isa, std::size_t K, bool kRegion, bool kEquality, bool kColumnBests, bool kCapture>
void RunBand(const BandInput& input, const BandTask& task, BandSync& sync, BandBest& best) {
  Band<Isa, K, kRegion, kEquality, kColumnBests, kCapture> band(input, task);
  band.Run(sync, best);
}

// The variant that the input and the task ask for.
template <class Isa, std::size_t K, bool kRegion>
void DispatchBand(const BandInput& input, const BandTask& task, BandSync& sync, BandBest& best) {
  const bool capture = task.capture != nullptr;
  const bool columnBests = kRegion && task.columnBests != nullptr;
  if (input.equalityScores) {
    if (capture) return RunBand<Isa, K, kRegion, true, false, true>(input, task, sync, best);
    if (columnBests) return RunBand<Isa, K, kRegion, true, kRegion, false>(input, task, sync, best);
    return RunBand<Isa, K, kRegion, true, false, false>(input, task, sync, best);
  }
  if (capture) return RunBand<Isa, K, kRegion, false, false, true>(input, task, sync, best);
  if (columnBests) return RunBand<Isa, K, kRegion, false, kRegion, false>(input, task, sync, best);
  return RunBand<Isa, K, kRegion, false, false, false>(input, task, sync, best);
}

template <class Isa, std::size_t K>
constexpr BandKernels KernelsOf() {
  return BandKernels{static_cast<std::int32_t>(K * Isa::kLanes), &DispatchBand<Isa, K, true>,
                     &DispatchBand<Isa, K, false>};
}

}  // namespace
}  // namespace mirel::fast
