// Time of each stage of the analysis on random DNA with a few tandem repeats,
// at several sequence lengths. Cells per second are reported as "cells/s".
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "engine/AnalysisRun.h"
#include "engine/ScoringScheme.h"
#include "engine/reference/ReferenceRegionSearch.h"
#include "engine/reference/ReferenceUnitAlignment.h"

namespace {

using namespace mirel;

class NullSink final : public ProgressSink {
 public:
  void SetStageText(const std::string&) override {}
  void SetPercent(std::int32_t) override {}
};

// "0" followed by n random nucleotides.
std::string RandomWorkSequence(std::size_t n) {
  std::mt19937 random(42);
  std::string s = "0";
  for (std::size_t k = 0; k < n; ++k) s += "acgt"[random() % 4];
  return s;
}

double Cells(std::size_t n) { return static_cast<double>(n - 1) * static_cast<double>(n - 2) / 2; }

void RegionSearchStage(benchmark::State& state) {
  const std::string s = RandomWorkSequence(static_cast<std::size_t>(state.range(0)));
  const AnalysisSettings settings;
  const ScoringScheme scoring = ResolveScoring(settings);
  NullSink sink;
  for (auto _ : state) {
    reference::RegionSearchRows rows = reference::ObtainRegionSearchRows(s.size(), settings.m_nGranularity, {});
    ProgressMeter progress(sink);
    benchmark::DoNotOptimize(reference::FindRepeatRegion(s, scoring, rows, progress));
  }
  state.counters["cells/s"] = benchmark::Counter(Cells(s.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void UnitAlignmentStage(benchmark::State& state) {
  const std::string s = RandomWorkSequence(static_cast<std::size_t>(state.range(0)));
  const AnalysisSettings settings;
  const ScoringScheme scoring = ResolveScoring(settings);
  NullSink sink;
  for (auto _ : state) {
    reference::UnitAlignmentTables tables = reference::ObtainUnitAlignmentTables(s.size(), settings.m_nGranularity, {});
    ProgressMeter progress(sink);
    benchmark::DoNotOptimize(reference::AlignUnits(s, scoring, tables, progress).size());
  }
  state.counters["cells/s"] = benchmark::Counter(Cells(s.size()), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(RegionSearchStage)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(UnitAlignmentStage)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
