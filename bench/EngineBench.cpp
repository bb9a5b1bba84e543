// Time of each stage of the reference engine on random DNA, at several
// sequence lengths. Cells per second are reported as "cells/s".
#include <benchmark/benchmark.h>

#include <string>

#include "BenchInputs.h"
#include "engine/AnalysisRun.h"
#include "engine/ScoringScheme.h"
#include "engine/reference/ReferenceRegionSearch.h"
#include "engine/reference/ReferenceUnitAlignment.h"

namespace {

using namespace mirel;
using bench::NullSink;
using bench::RandomWorkSequence;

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
