// Time of each stage of either engine on random DNA, at several sequence
// lengths. Cells per second are reported as "cells/s".
#include <benchmark/benchmark.h>

#include <string>

#include "BenchInputs.h"
#include "mirel/Analysis.h"

namespace {

using namespace mirel;
using bench::RandomResidues;

double Cells(std::size_t residues) {
  return static_cast<double>(residues) * static_cast<double>(residues - 1) / 2;
}

EngineOptions Engine(const benchmark::State& state) {
  EngineOptions engine;
  engine.kind = state.range(1) == 0 ? EngineKind::Reference : EngineKind::Fast;
  engine.threads = 1;
  return engine;
}

void RegionSearchStage(benchmark::State& state) {
  const std::string residues = RandomResidues(static_cast<std::size_t>(state.range(0)));
  SilentProgress sink;
  for (auto _ : state) benchmark::DoNotOptimize(FindRepeatRegion(residues, AnalysisSettings{}, sink, {}, Engine(state)));
  state.counters["cells/s"] = benchmark::Counter(Cells(residues.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void UnitAlignmentStage(benchmark::State& state) {
  const std::string residues = RandomResidues(static_cast<std::size_t>(state.range(0)));
  SilentProgress sink;
  for (auto _ : state)
    benchmark::DoNotOptimize(AlignUnits(residues, AnalysisSettings{}, sink, {}, Engine(state)).size());
  state.counters["cells/s"] = benchmark::Counter(Cells(residues.size()), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// Second argument: 0 the reference engine, 1 the fast engine on one thread.
BENCHMARK(RegionSearchStage)->ArgsProduct({{1000, 5000, 20000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(UnitAlignmentStage)->ArgsProduct({{1000, 5000, 20000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
