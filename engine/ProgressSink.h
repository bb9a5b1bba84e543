#pragma once

#include <cstdint>
#include <string>

namespace mirel {

inline constexpr const char* kRegionSearchStage = "Search Local Alignment";
inline constexpr const char* kUnitAlignmentStage = "Search Partitions of Subsequence";

// Where a run reports which stage is running and how much of it is done
// (0 to 99; the run never sends 100).
class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void SetStageText(const std::string& text) = 0;
  virtual void SetPercent(std::int32_t value) = 0;
};

// Sends a row's percentage only when it has grown since the last one sent;
// one meter serves both stages of a run.
class ProgressMeter {
 public:
  explicit ProgressMeter(ProgressSink& sink) : m_sink(sink) {}

  void Restart() {
    m_sink.SetPercent(0);
    m_nLastPercent = 0;
  }
  void Report(std::int32_t percent) {
    if (percent <= m_nLastPercent) return;
    m_sink.SetPercent(percent);
    m_nLastPercent = percent;
  }
  void SetStageText(const std::string& text) { m_sink.SetStageText(text); }

 private:
  ProgressSink& m_sink;
  std::int32_t m_nLastPercent = 0;
};

// Stage 1 names itself, then starts its percentages at 0.
inline void AnnounceRegionSearch(ProgressMeter& progress) {
  progress.SetStageText(kRegionSearchStage);
  progress.Restart();
}

// Stage 2 resets the percentage before it names itself: the reverse of stage 1.
inline void AnnounceUnitAlignment(ProgressMeter& progress) {
  progress.Restart();
  progress.SetStageText(kUnitAlignmentStage);
}

// (row * scale) / length, truncated; the product cannot overflow 64 bits for
// any length that fits in memory.
constexpr std::int32_t RowPercent(std::int64_t row, std::int64_t scale, std::int64_t length) {
  return static_cast<std::int32_t>(row * scale / length);
}

}  // namespace mirel
