// Times one measurement per call, for bench/compare-engines.sh to put side by
// side: a stage of the straightforward or the fast engine, parasail's striped
// Smith-Waterman on the same self-alignment, a whole run, or a run's peak
// memory. Prints "seconds cells" (or "bytes" for peak memory) on one line.
//
//   compare_engines stage1|stage2 reference|fast RESIDUES [THREADS]
//   compare_engines kernel AVX-512|AVX2|SSE4.1|portable dna|protein RESIDUES
//                                       stage 1, fast, one thread, that kernel
//   compare_engines parasail RESIDUES
//   compare_engines run RESIDUES        a whole run on one long repeat
//   compare_engines peak RESIDUES       the same run's peak resident memory
#include <parasail.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "BenchInputs.h"
#include "mirel/Analysis.h"

namespace {

using namespace mirel;
using bench::RandomResidues;

// A 30-residue unit repeated over the whole length, with one change in about
// every 20 residues: the region is nearly the whole sequence.
std::string OneRepeat(std::size_t n) {
  std::mt19937 random(7);
  const std::string unit = RandomResidues(30);
  std::string s;
  for (std::size_t k = 0; k < n; ++k) s += random() % 20 == 0 ? "acgt"[random() % 4] : unit[k % unit.size()];
  return s;
}

double Cells(std::size_t residues) {
  return static_cast<double>(residues) * static_cast<double>(residues - 1) / 2;
}

template <class F>
double Seconds(F&& f) {
  const auto begin = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

double TimeStage(int stage, std::size_t residues, const EngineOptions& engine, bool protein = false) {
  AnalysisSettings settings;
  std::string sequence;
  if (protein) {
    // The 20 common amino acids, scored with the default matrix.
    settings.m_strDataType = "Protein";
    std::mt19937 random(42);
    for (std::size_t k = 0; k < residues; ++k) sequence += "ACDEFGHIKLMNPQRSTVWY"[random() % 20];
  } else {
    sequence = RandomResidues(residues);
  }
  SilentProgress sink;
  return Seconds([&] {
    if (stage == 1) FindRepeatRegion(sequence, settings, sink, {}, engine);
    if (stage == 2) AlignUnits(sequence, settings, sink, {}, engine);
  });
}

double TimeParasail(std::size_t residues) {
  const std::string sequence = RandomResidues(residues);
  parasail_matrix_t* matrix = parasail_matrix_create("acgt", 6, -10);
  const int length = static_cast<int>(residues);
  int score = 0;
  const double seconds = Seconds([&] {
    parasail_result_t* result = parasail_sw_striped_32(sequence.c_str(), length, sequence.c_str(), length, 10, 10, matrix);
    score = parasail_result_get_score(result);
    parasail_result_free(result);
  });
  parasail_matrix_free(matrix);
  return score > 0 ? seconds : -1;
}

double TimeRun(std::size_t residues) {
  const std::string input = OneRepeat(residues);
  SilentProgress sink;
  std::string output;
  RunOutcome outcome = RunOutcome::OutOfMemory;
  const double seconds = Seconds([&] { outcome = AnalysisRun(input, AnalysisSettings{}, output, sink); });
  return outcome == RunOutcome::Completed ? seconds : -1;
}

// VmHWM of /proc/self/status, in bytes.
long PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) * 1024;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: compare_engines stage1|stage2|parasail|run|peak [reference|fast] RESIDUES [THREADS]\n"
                 "       compare_engines kernel AVX-512|AVX2|SSE4.1|portable dna|protein RESIDUES\n";
    return 2;
  }
  const std::string what = argv[1];
  if (what == "stage1" || what == "stage2") {
    if (argc < 4) return 2;
    const std::size_t residues = std::stoul(argv[3]);
    const int threads = argc > 4 ? std::stoi(argv[4]) : 0;
    const EngineKind kind = std::string(argv[2]) == "fast" ? EngineKind::Fast : EngineKind::Reference;
    const double seconds = TimeStage(what == "stage1" ? 1 : 2, residues, {kind, BestSimdLevel(), threads});
    std::printf("%.4f %.0f\n", seconds, Cells(residues));
    return 0;
  }
  if (what == "kernel") {
    if (argc < 5) return 2;
    const std::string name = argv[2];
    const auto levels = SupportedSimdLevels();
    const auto level =
        std::find_if(levels.begin(), levels.end(), [&](SimdLevel l) { return name == SimdLevelName(l); });
    if (level == levels.end()) return 1;  // not a kernel this processor can run
    const std::size_t residues = std::stoul(argv[4]);
    const double seconds = TimeStage(1, residues, {EngineKind::Fast, *level, 1}, std::string(argv[3]) == "protein");
    std::printf("%.4f %.0f\n", seconds, Cells(residues));
    return 0;
  }
  const std::size_t residues = std::stoul(argv[2]);
  if (what == "parasail") {
    // The full square, where the stages compute the triangle above the diagonal.
    std::printf("%.4f %.0f\n", TimeParasail(residues), static_cast<double>(residues) * static_cast<double>(residues));
  } else if (what == "run") {
    std::printf("%.4f %.0f\n", TimeRun(residues), Cells(residues));
  } else if (what == "peak") {
    TimeRun(residues);
    std::printf("%ld\n", PeakResidentBytes());
  } else {
    return 2;
  }
  return 0;
}
