#pragma once

// The band kernel, written once over a vector type. Each instruction set's
// source file includes it after its vector type and is compiled with its own
// flags. Everything is in an unnamed namespace so that a copy built for one
// instruction set can never be the one that the linker keeps for another.

#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/Recurrence.h"
#include "engine/fast/BandInput.h"

namespace mirel::fast {
namespace {

// Steps between two looks at the band above.
constexpr std::int32_t kChunkSteps = 512;

// One band. kRegion: the region search (start values, the stage-1 choice),
// otherwise the unit alignment (moves, the stage-2 choice). kEquality: pair
// scores by comparison of the residue codes instead of a table look-up.
template <class Isa, std::size_t K, bool kRegion, bool kEquality>
class Band {
  static constexpr Stage kStage = kRegion ? Stage::RegionSearch : Stage::UnitAlignment;
  using Vec = typename Isa::Vec;
  using Mask = typename Isa::Mask;
  static constexpr std::size_t V = Isa::kLanes;
  static constexpr std::size_t kLanesInBand = K * V;
  static constexpr std::int32_t H = static_cast<std::int32_t>(kLanesInBand);
  static_assert(H <= kMaxBandHeight && H % 4 == 0);

 public:
  Band(const BandInput& input, std::int32_t firstRow, TableRow row, std::int32_t floor, std::uint8_t* moves)
      : m_n(input.n), m_i0(firstRow), m_columnCode(input.columnCode), m_columnLeft(input.columnLeft),
        m_pair(input.pair), m_row(row), m_moves(moves), m_match(Isa::Broadcast(input.match)),
        m_mismatch(Isa::Broadcast(input.mismatch)), m_freshStartFactor(Isa::Broadcast(input.freshStartFactor)) {
    alignas(64) std::int32_t lanes[6][kLanesInBand];
    for (std::int32_t r = 0; r < H; ++r) {
      const auto lane = static_cast<std::size_t>(r);
      lanes[0][lane] = firstRow + r;
      lanes[1][lane] = 2 * r;
      lanes[2][lane] = r;
      lanes[3][lane] = input.rowCode[firstRow + r];
      lanes[4][lane] = input.rowPairBase[firstRow + r];
      lanes[5][lane] = input.rowUp[firstRow + r];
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
      m_bestScore[k] = Isa::Broadcast(floor);
      m_bestStep[k] = Isa::Broadcast(0);
      m_bestStart[k] = Isa::Broadcast(0);
    }
  }

  // Inlined into a caller that holds the band as a local whose address never
  // escapes, so that the compiler keeps its vectors in registers: through a
  // pointer, every store to the table row might change them.
  [[gnu::always_inline]] void Run(BandSync& sync, BandBest& best) {
    const std::int32_t lastStep = m_n + H - 2;
    if (!sync.AwaitAbove(m_i0 + H)) return;
    ShiftIn(m_up, m_score, m_row.score[m_i0]);
    if constexpr (kRegion) ShiftIn(m_startUp, m_start, m_row.start[m_i0]);
    // Every lane is inside the table from the step where the last lane has
    // left the diagonal up to the step where the first lane reaches the
    // table's last column.
    const std::int32_t steadyFirst = m_i0 + 2 * H - 1;
    const std::int32_t steadyLast = m_n - 1;
    for (std::int32_t t = m_i0 + 1; t <= lastStep;) {
      const std::int32_t chunkEnd = t + kChunkSteps < lastStep + 1 ? t + kChunkSteps : lastStep + 1;
      // Step t reads the column that the band above writes at step t + H - 1.
      if (!sync.AwaitAbove(chunkEnd - 1 + H)) return;
      for (; t < chunkEnd; ++t) {
        if (t < steadyFirst || t > steadyLast) Step<true>(t);
        else Step<false>(t);
      }
      sync.Publish(chunkEnd);
    }
    Report(best);
  }

 private:
  // out = in moved down by one lane across the whole band, with x in lane 0.
  [[gnu::always_inline]] static void ShiftIn(Vec* out, const Vec* in, std::int32_t x) {
    for (std::size_t k = K - 1; k > 0; --k) out[k] = Isa::ShiftIn(in[k], in[k - 1]);
    out[0] = Isa::ShiftIn(in[0], Isa::Broadcast(x));
  }

  template <bool kMasked>
  [[gnu::always_inline]] void Step(std::int32_t t) {
    Vec diagonal[K];
    [[maybe_unused]] Vec startDiagonal[K];
    for (std::size_t k = 0; k < K; ++k) diagonal[k] = m_up[k];
    ShiftIn(m_up, m_score, m_row.score[t]);
    if constexpr (kRegion) {
      for (std::size_t k = 0; k < K; ++k) startDiagonal[k] = m_startUp[k];
      ShiftIn(m_startUp, m_start, m_row.start[t]);
    }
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
      const Vec left = Isa::Load(&m_columnLeft[column + static_cast<std::int32_t>(k * V)]);
      const Choice<Isa> choice = Choose<Isa, kStage>(
          CellCandidates<Isa>(m_fresh[k], diagonal[k], pair, m_up[k], m_rowUp[k], m_score[k], left));
      Vec score = choice.score;
      // A lane that has not left the diagonal yet holds the diagonal cell.
      Mask started{};
      if constexpr (kMasked) started = Isa::Greater(Isa::Broadcast(t - m_i0), m_twiceLane[k]);
      if constexpr (kRegion) {
        Vec start = ByWinningMove<Isa, kStage>(choice, m_rowIndex[k], startDiagonal[k], m_startUp[k], m_start[k]);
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

      Mask better = Isa::Greater(score, m_bestScore[k]);
      if constexpr (kMasked) {
        const Mask finished = Isa::Greater(Isa::Broadcast(t - m_n + 1), m_lane[k]);
        better = Isa::AndNot(Isa::And(better, started), finished);
      }
      if (Isa::Any(better)) {
        m_bestScore[k] = Isa::Select(better, score, m_bestScore[k]);
        m_bestStep[k] = Isa::Select(better, step, m_bestStep[k]);
        if constexpr (kRegion) m_bestStart[k] = Isa::Select(better, m_start[k], m_bestStart[k]);
      }
    }
    Isa::StoreLast(m_row.score + t - H + 1, m_score[K - 1]);
    if constexpr (kRegion) {
      Isa::StoreLast(m_row.start + t - H + 1, m_start[K - 1]);
    } else {
      const std::uint64_t word = lowBits | (highBits << H);
      std::memcpy(m_moves + static_cast<std::size_t>(t - m_i0 - 1) * (H / 4), &word, H / 4);
    }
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
  const std::int32_t* m_columnCode;
  const std::int32_t* m_columnLeft;
  const std::int32_t* m_pair;
  TableRow m_row;
  std::uint8_t* m_moves;
  Vec m_match, m_mismatch, m_freshStartFactor;

  Vec m_rowIndex[K], m_twiceLane[K], m_lane[K], m_rowCode[K], m_rowPairBase[K], m_rowUp[K];
  Vec m_score[K], m_up[K], m_fresh[K], m_start[K], m_startUp[K];
  Vec m_bestScore[K], m_bestStep[K], m_bestStart[K];
};

template <class Isa, std::size_t K, bool kEquality>
void RunRegionBand(const BandInput& input, std::int32_t firstRow, TableRow row, std::int32_t floor, BandSync& sync,
                   BandBest& best) {
  Band<Isa, K, true, kEquality> band(input, firstRow, row, floor, nullptr);
  band.Run(sync, best);
}

template <class Isa, std::size_t K, bool kEquality>
void RunUnitBand(const BandInput& input, std::int32_t firstRow, TableRow row, std::int32_t floor,
                 std::uint8_t* moves, BandSync& sync, BandBest& best) {
  Band<Isa, K, false, kEquality> band(input, firstRow, row, floor, moves);
  band.Run(sync, best);
}

template <class Isa, std::size_t K>
void RegionBand(const BandInput& input, std::int32_t firstRow, TableRow row, std::int32_t floor, BandSync& sync,
                BandBest& best) {
  if (input.equalityScores) RunRegionBand<Isa, K, true>(input, firstRow, row, floor, sync, best);
  else RunRegionBand<Isa, K, false>(input, firstRow, row, floor, sync, best);
}

template <class Isa, std::size_t K>
void UnitBand(const BandInput& input, std::int32_t firstRow, TableRow row, std::int32_t floor, std::uint8_t* moves,
              BandSync& sync, BandBest& best) {
  if (input.equalityScores) RunUnitBand<Isa, K, true>(input, firstRow, row, floor, moves, sync, best);
  else RunUnitBand<Isa, K, false>(input, firstRow, row, floor, moves, sync, best);
}

template <class Isa, std::size_t K>
constexpr BandKernels KernelsOf() {
  return BandKernels{static_cast<std::int32_t>(K * Isa::kLanes), &RegionBand<Isa, K>, &UnitBand<Isa, K>};
}

}  // namespace
}  // namespace mirel::fast
