// Any settings and any short input text through a whole analysis run. The
// run must end in one of its outcomes with the output and the progress calls
// that outcome promises, give the report that the straightforward engine's
// stages give, and the fast engine on the chosen instruction set and threads
// must find the same region, path and progress calls as that engine.
//
// Input layout: data type choice (then, for a text of its own, its length and
// bytes), matrix choice (then, for a patched matrix, the count of patches and
// each patch's row, column and 32-bit value), engine choice, five 32-bit
// numbers (granularity, match, mismatch, indel, indel from above), and the
// input text, cut at kMaxInputBytes.
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzBytes.h"
#include "FuzzCheck.h"
#include "RetryRefusedMemory.h"
#include "engine/RecordingSink.h"
#include "engine/analysis/AnalysisStages.h"
#include "engine/analysis/FoundRepeat.h"
#include "engine/analysis/RecordSegments.h"
#include "mirel/Analysis.h"

namespace mirel::fuzz {
namespace {

// A few hundred residues keep a case to about a millisecond.
constexpr std::size_t kMaxInputBytes = 320;

struct FuzzedRun {
  AnalysisSettings settings;
  EngineOptions engine;
  bool alignWholeSequence = false;  // stage 2 on the whole sequence as well: longer paths
  std::int32_t maxPeriod = 0;       // the engines compared under this distance limit too
  std::string_view input;
};

void ChooseDataType(FuzzBytes& bytes, AnalysisSettings& settings) {
  static const char* const kTypes[] = {"DNA", "RNA", "Protein"};
  const std::uint8_t choice = bytes.Byte() % 4;
  settings.m_strDataType = choice < 3 ? std::string(kTypes[choice]) : std::string(bytes.Text(bytes.Byte() % 9));
}

// A built-in table, or one with entries replaced (a file's matrix may hold
// any 32-bit values, the "*" row and column included).
void ChooseMatrix(FuzzBytes& bytes, AnalysisSettings& settings) {
  static const char* const kBuiltin[] = {"PAM40", "PAM120", "PAM250", "BLOSUM45", "BLOSUM62", "BLOSUM80"};
  const std::uint8_t choice = bytes.Byte() % 8;
  if (choice < 6) {
    settings.m_strMatrixName = kBuiltin[choice];
    settings.m_nMatrix = *FindBuiltinMatrix(settings.m_strMatrixName);
    return;
  }
  if (choice == 7) {
    settings.m_strMatrixName = "SELF DEFINED";
    settings.m_nMatrix.fill(0);
  }
  for (int patches = bytes.Byte() % 16; patches > 0; --patches) {
    const int row = bytes.Byte() % kSymbolCount;
    const int column = bytes.Byte() % kSymbolCount;
    MatrixEntry(settings.m_nMatrix, row, column) = bytes.Int32();
  }
}

void ChooseEngine(FuzzBytes& bytes, FuzzedRun& run) {
  static const std::vector<SimdLevel> kLevels = SupportedSimdLevels();
  const std::uint8_t choice = bytes.Byte();
  run.engine.simd = kLevels[(choice & 3u) % kLevels.size()];
  run.engine.threads = (choice & 0x30u) == 0x30u ? 2 : 1;
  run.alignWholeSequence = (choice & 8u) != 0;
  run.maxPeriod = (choice & 0x40u) != 0 ? bytes.Byte() % 48 : 0;
}

FuzzedRun ParseRun(const std::uint8_t* data, std::size_t size) {
  FuzzBytes bytes(data, size);
  FuzzedRun run;
  ChooseDataType(bytes, run.settings);
  ChooseMatrix(bytes, run.settings);
  ChooseEngine(bytes, run);
  run.settings.m_nGranularity = bytes.Int32();
  run.settings.m_nMatch = bytes.Int32();
  run.settings.m_nMismatch = bytes.Int32();
  run.settings.m_nIndel = bytes.Int32();
  run.settings.m_nIndelUp = bytes.Int32();
  run.input = bytes.Text(kMaxInputBytes);
  return run;
}

bool IsPercent(const std::string& call) {
  return !call.empty() && (call[0] == '-' || (call[0] >= '0' && call[0] <= '9'));
}

// Stage 1's text and 0, rising percentages below 100, then 0 and stage 2's
// text and again rising percentages below 100.
void CheckProgressCalls(const std::vector<std::string>& calls) {
  const auto stageAt = [&](std::size_t at, const std::string& first, const std::string& second) {
    FuzzCheck(at + 1 < calls.size() && calls[at] == first && calls[at + 1] == second,
              "stage " + first + " " + second + " not announced at call " + std::to_string(at));
    std::size_t next = at + 2;
    // A 0 begins the next stage.
    for (int last = 0; next < calls.size() && IsPercent(calls[next]) && calls[next] != "0"; ++next) {
      const int percent = std::stoi(calls[next]);
      FuzzCheck(percent > last && percent < 100, "percentage " + calls[next] + " after " + std::to_string(last));
      last = percent;
    }
    return next;
  };
  const std::size_t secondStage = stageAt(0, kRegionSearchStage, "0");
  FuzzCheck(stageAt(secondStage, "0", kUnitAlignmentStage) == calls.size(), "calls after stage 2");
}

void CheckRegion(const RepeatRegion& region, std::size_t n) {
  const bool empty = region.start == 0 && region.end == 0;
  FuzzCheck(
      empty || (1 <= region.start && region.start < region.end && static_cast<std::size_t>(region.end) < n),
      "region " + std::to_string(region.start) + ".." + std::to_string(region.end) + " for n = " + std::to_string(n));
}

// Steps of (1, 1), (1, 0) or (0, 1), never below the diagonal, inside the table.
void CheckPath(const TracePath& path, std::size_t n) {
  FuzzCheck(!path.empty(), "empty path");
  for (std::size_t k = 0; k < path.size(); ++k) {
    const TraceCell cell = path[k];
    FuzzCheck(
        cell.row >= 0 && cell.row <= cell.column && static_cast<std::size_t>(cell.column) < std::max<std::size_t>(n, 1),
        "path cell outside the table");
    if (k == 0) continue;
    const int down = cell.row - path[k - 1].row;
    const int right = cell.column - path[k - 1].column;
    FuzzCheck((down == 1 || down == 0) && (right == 1 || right == 0) && down + right > 0, "path step");
  }
}

struct StageRun {
  RegionSearchResult region;
  WorkSequence regionSequence;
  TracePath path;
  std::vector<std::string> calls;
};

const EngineOptions kReference{EngineKind::Reference};

// Both stages as a run performs them. Stage 2 works on the region, or on the
// whole sequence.
StageRun RunStages(const WorkSequence& sequence, const ScoringScheme& scoring, const EngineOptions& engine,
                   bool alignWholeSequence) {
  StageRun run;
  test::RecordingSink sink;
  ProgressMeter progress(sink);
  run.region = RunRegionSearch(sequence, scoring, {}, progress, engine);
  run.regionSequence = alignWholeSequence ? sequence : ExtractRegion(sequence, run.region.region);
  run.path = RunUnitAlignment(run.regionSequence, scoring, {}, progress, engine);
  run.calls = std::move(sink.calls);
  return run;
}

void CheckSameStages(const StageRun& actual, const StageRun& expected, const char* what) {
  FuzzCheck(actual.region == expected.region, std::string(what) + ": region differs");
  FuzzCheck(actual.path == expected.path, std::string(what) + ": path differs");
  FuzzCheck(actual.calls == expected.calls, std::string(what) + ": progress calls differ");
}

void CheckCompletedRun(const FuzzedRun& run, const WorkSequence& workSequence, const std::string& output,
                       const std::vector<std::string>& calls) {
  const ScoringScheme scoring = ResolveScoring(run.settings);
  const StageRun expected = RunStages(workSequence, scoring, kReference, false);
  CheckRegion(expected.region.region, workSequence.size());
  CheckPath(expected.path, expected.regionSequence.size());
  CheckProgressCalls(expected.calls);
  FuzzCheck(calls == expected.calls, "the run's progress calls differ from the stages'");
  std::string report;
  BuildUnitReport(run.settings, DivideIntoUnits(expected.region, expected.regionSequence, expected.path), report);
  FuzzCheck(!report.empty() && output == report, "the run's report differs from the stages'");

  const std::string engine =
      std::string(SimdLevelName(run.engine.simd)) + ", " + std::to_string(run.engine.threads) + " threads";
  if (run.maxPeriod > 0) {
    const ScoringScheme banded = ResolveScoring(run.settings, run.maxPeriod);
    CheckSameStages(RunStages(workSequence, banded, run.engine, run.alignWholeSequence),
                    RunStages(workSequence, banded, kReference, run.alignWholeSequence), (engine + ", banded").c_str());
  }
  const StageRun fastRun = RunStages(workSequence, scoring, run.engine, run.alignWholeSequence);
  if (!run.alignWholeSequence) return CheckSameStages(fastRun, expected, engine.c_str());
  const StageRun whole = RunStages(workSequence, scoring, kReference, true);
  CheckPath(whole.path, workSequence.size());
  CheckSameStages(fastRun, whole, (engine + ", whole sequence").c_str());
}

// False when the run or a stage was refused its memory.
bool CheckCase(const FuzzedRun& run) {
  const std::string untouched = "output before the run";
  std::string output = untouched;
  test::RecordingSink sink;
  const RunOutcome outcome = AnalysisRun(run.input, run.settings, output, sink);

  // The input's normalisation: refused at the first character that the data
  // type does not accept, otherwise one segment of residues or none.
  const RecordSegments normalised =
      SegmentRecord(run.input, run.settings.Type(), UnscorableTreatment::Refuse);
  switch (outcome) {
    case RunOutcome::InvalidInput:
      FuzzCheck(!normalised.IsValid() && output == normalised.invalidInputMessage && sink.calls.empty(),
                "invalid input: message or calls");
      return true;
    case RunOutcome::EmptySequence:
      FuzzCheck(normalised.IsValid() && normalised.segments.empty() && output == untouched && sink.calls.empty(),
                "empty sequence: sequence, output or calls");
      return true;
    case RunOutcome::Completed:
      FuzzCheck(normalised.IsValid() && normalised.segments.size() == 1, "completed without one segment");
      try {
        CheckCompletedRun(run, normalised.segments[0].workSequence, output, sink.calls);
      } catch (const std::bad_alloc&) {
        return false;
      }
      return true;
    case RunOutcome::OutOfMemory:
      FuzzCheck(output == untouched, "out of memory: output changed");
      return false;
    case RunOutcome::Cancelled:
      break;  // nothing cancels this run
  }
  FuzzCheck(false, "outcome outside the four that a run without cancelling has");
  return true;
}

}  // namespace
}  // namespace mirel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const mirel::fuzz::FuzzedRun run = mirel::fuzz::ParseRun(data, size);
  mirel::fuzz::RetryRefusedMemory([&] { return mirel::fuzz::CheckCase(run); });
  return 0;
}
