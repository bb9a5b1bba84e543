#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/core/Cancellation.h"
#include "mirel/Analysis.h"

namespace mirel {

// Sends a row's percentage, and the stage's fraction, only when it has grown
// since the last one sent; a stage counts from 0 again. Each row reported first looks whether the
// caller has cancelled the run.
class ProgressMeter {
 public:
  explicit ProgressMeter(ProgressSink& sink, const std::atomic<bool>* cancel = nullptr)
      : m_sink(sink), m_cancel(cancel) {}

  void Restart() {
    m_sink.SetPercent(0);
    m_lastPercent = 0;
  }
  void Report(std::int32_t percent) {
    StopIfCancelled(m_cancel);
    if (percent <= m_lastPercent) return;
    m_sink.SetPercent(percent);
    m_lastPercent = percent;
    ReportFraction(percent / 100.0);
  }
  // The stage's fraction counts from 0 right after it is named.
  void BeginStage(Stage stage) {
    m_sink.StageBegun(stage);
    m_fraction = 0;
    m_sink.SetFraction(0);
  }
  void ReportCells(std::int64_t done, std::int64_t total) {
    m_sink.SetCellsDone(done, total);
    if (total > 0) ReportFraction(static_cast<double>(done) / static_cast<double>(total));
  }

 private:
  void ReportFraction(double fraction) {
    if (fraction <= m_fraction) return;
    m_fraction = fraction;
    m_sink.SetFraction(fraction);
  }

  ProgressSink& m_sink;
  const std::atomic<bool>* m_cancel;
  std::int32_t m_lastPercent = 0;
  double m_fraction = 0;
};

// Stage 1 names itself, then starts its percentages at 0.
inline void AnnounceRegionSearch(ProgressMeter& progress) {
  progress.BeginStage(Stage::RegionSearch);
  progress.Restart();
}

// Stage 2 resets the percentage before it names itself: the reverse of stage 1.
inline void AnnounceUnitAlignment(ProgressMeter& progress) {
  progress.Restart();
  progress.BeginStage(Stage::UnitAlignment);
}

// (row * scale) / length, truncated; the product cannot overflow 64 bits for
// any length that fits in memory.
constexpr std::int32_t RowPercent(std::int64_t row, std::int64_t scale, std::int64_t length) {
  return static_cast<std::int32_t>(row * scale / length);
}

}  // namespace mirel
