#include "LongSearchNotice.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>
#include <random>
#include <string_view>

namespace mirel::cli {
namespace {

// A search longer than this is announced.
constexpr double kNoticeSeconds = 60;
// Below this many cells no machine takes a minute (at 100 million cells a
// second, less than half of what the plainest kernel does on one core of
// today), so nothing is measured: the measurement would cost a bacterial
// genome's search for every repeat a tenth of its time.
constexpr double kCellsWorthMeasuring = 6e9;
// The measurement doubles its sequence until a search takes this long and
// has this many cells, so that obtaining the memory counts for little.
constexpr double kMeasuringSeconds = 0.05;
constexpr double kMeasuredCells = 1e8;
constexpr std::size_t kFirstMeasuredLength = 4096;
constexpr std::size_t kLongestMeasuredLength = std::size_t{1} << 22;

// Residues as the stages take them: lower-case nucleotides, upper-case amino acids.
std::string RandomResidues(std::optional<DataType> type, std::size_t length) {
  const std::string_view alphabet = type == DataType::Protein ? "ACDEFGHIKLMNPQRSTVWY"
                                    : type == DataType::Rna   ? "acgu"
                                                              : "acgt";
  std::mt19937 random(1);
  std::string residues(length, ' ');
  for (char& residue : residues) residue = alphabet[random() % alphabet.size()];
  return residues;
}

std::string Rounded(double value, const char* unit) {
  const auto count = static_cast<long long>(std::max(1.0, std::round(value)));
  return "about " + std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

}  // namespace

double RegionSearchCells(std::int64_t residues, std::int32_t maxPeriod) {
  const auto length = static_cast<double>(residues);
  const double width = maxPeriod > 0 ? std::min<double>(maxPeriod, length / 2) : length / 2;
  return length * width;
}

std::string ApproximateDuration(double seconds) {
  const double minutes = seconds / 60;
  if (minutes < 100) return Rounded(minutes, "minute");
  const double hours = minutes / 60;
  if (hours < 48) return Rounded(hours, "hour");
  return Rounded(hours / 24, "day");
}

std::string LongSearchMessage(const std::string& where, std::int64_t residues, double seconds,
                              const RecordOptions& options) {
  std::string message = "mirel: " + where + ": the search for " +
                        (options.allRegions ? "every repeat" : "the best repeat") + " among " +
                        std::to_string(residues) + " residues will take " + ApproximateDuration(seconds) +
                        " on this machine";
  if (options.maxPeriod > 0) return message + "; a smaller --max-period takes less\n";
  message += ", as it grows with the square of the length; ";
  if (!options.allRegions)
    message += "--all (every repeat, periods up to " + std::to_string(kDefaultMaxPeriod) + ") or ";
  return message + "--max-period N (periods up to N) takes time in proportion to the length\n";
}

void LongSearchNotice::SearchStarting(const std::string& where, std::int64_t residues, int threads) {
  const double cells = RegionSearchCells(residues, m_options.maxPeriod);
  if (cells < kCellsWorthMeasuring) return;
  try {
    // The threads share the cells: the whole table's bands, or the chunks of
    // a search for every repeat.
    const double seconds = cells / (CellsPerSecond() * std::max(threads, 1));
    if (seconds > kNoticeSeconds) m_progress.WriteMessage(LongSearchMessage(where, residues, seconds, m_options));
  } catch (const std::bad_alloc&) {
    // This runs inside the record's analysis, which would take the failure
    // for its own: the record has its memory, and goes on without a notice.
  }
}

// On one thread: a table as narrow as a period limit makes, split among the
// bands of many threads, would measure how the threads wait for one another.
double LongSearchNotice::CellsPerSecond() {
  const std::lock_guard lock(m_measuring);
  if (m_speed) return *m_speed;
  SilentProgress sink;
  EngineOptions engine;
  engine.threads = 1;
  double speed = 0;
  for (std::size_t length = kFirstMeasuredLength; speed == 0; length *= 2) {
    const std::string residues = RandomResidues(m_settings.Type(), length);
    const auto started = std::chrono::steady_clock::now();
    FindRepeatRegion(residues, m_settings, sink, {}, engine, m_options.maxPeriod);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double cells = RegionSearchCells(static_cast<std::int64_t>(length), m_options.maxPeriod);
    if ((elapsed >= kMeasuringSeconds && cells >= kMeasuredCells) ||
        length >= kLongestMeasuredLength)
      speed = cells / std::max(elapsed, 1e-9);
  }
  m_speed = speed;
  return speed;
}

}  // namespace mirel::cli
