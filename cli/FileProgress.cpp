/*
 * Turns the residues and records that worker threads report into one progress line. RecordProgress
 * scales a record's first region search to residues and passes on only the increase; FileProgress
 * adds it to atomic counters and asks DrawIfDue whether a redraw is due. The counters change
 * without a lock, while m_drawing guards the stream and the drawing state. Once Finish or Withdraw
 * has set m_finished, no bar is drawn again.
 */
#include "FileProgress.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace mirel::cli {
namespace {

constexpr int kBarWidth = 30;

std::chrono::milliseconds Interval(bool terminal) {
  return terminal ? std::chrono::milliseconds(100) : std::chrono::milliseconds(1000);
}

}  // namespace

FileProgress::FileProgress(std::FILE* stream, bool terminal, std::uint64_t inputBytes)
    : m_stream(stream), m_terminal(terminal), m_inputBytes(inputBytes) {}

// bytesRead is a position in the current file, not an increment. m_bytesBefore is a plain integer,
// so this and FileDone must not run at the same time.
void FileProgress::RecordRead(std::int64_t residues, std::uint64_t bytesRead) {
  m_residuesRead += residues;
  ++m_recordsRead;
  m_bytesRead = m_bytesBefore + bytesRead;
}

void FileProgress::FileDone(std::uint64_t fileBytes) {
  m_bytesBefore += fileBytes;
  m_bytesRead = m_bytesBefore;
}

void FileProgress::CreditResidues(std::int64_t residues) {
  m_residuesDone += residues;
  DrawIfDue(false);
}

void FileProgress::RecordDone(std::int64_t remainingResidues) {
  m_residuesDone += remainingResidues;
  ++m_recordsDone;
  DrawIfDue(false);
}

void FileProgress::Finish() { DrawIfDue(true); }

void FileProgress::Withdraw() {
  const std::lock_guard lock(m_drawing);
  ClearLocked();
  m_finished = true;
}

// The caller must hold m_drawing. Resetting m_drawn lets the next DrawIfDue skip the interval, so
// the bar comes back at once.
void FileProgress::ClearLocked() {
  if (m_stream != nullptr && m_terminal && m_drawn) {
    std::fputs("\r\033[K", m_stream);
    std::fflush(m_stream);
    m_drawn = false;
    m_lastLine.clear();
  }
}

// write must not call back into methods that draw or clear, because m_drawing is held and is not
// recursive.
void FileProgress::WriteBesideBar(const std::function<void()>& write) {
  const std::lock_guard lock(m_drawing);
  ClearLocked();
  write();
}

void FileProgress::WriteMessage(std::string_view message) {
  const std::lock_guard lock(m_drawing);
  ClearLocked();
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fflush(stderr);
}

// "[####......]  42%  about 1:23 left  3 records  1234/5678 residues"; the
// share and the time left only where the input's size is known.
std::string FileProgress::Line() {
  const std::int64_t done = m_residuesDone;
  const std::int64_t read = m_residuesRead;
  const std::uint64_t bytesRead = m_bytesRead;
  const auto recordsRead = static_cast<std::int64_t>(m_recordsRead.load());
  // Residues and records in all, from what the bytes read so far have held;
  // while bytes are left to read, at least one record more is to come.
  std::int64_t total = read;
  std::int64_t records = recordsRead;
  // With 250 of 1000 bytes read, holding 3 records and 500 residues, the scale is 4, giving 12
  // records and 2000 residues in all.
  if (!m_inputDone && m_inputBytes > bytesRead && bytesRead > 0) {
    const double scale = static_cast<double>(m_inputBytes) / static_cast<double>(bytesRead);
    total = static_cast<std::int64_t>(static_cast<double>(read) * scale);
    records = std::max(recordsRead + 1, static_cast<std::int64_t>(static_cast<double>(recordsRead) * scale));
  }
  std::string line = "mirel: ";
  if (m_inputBytes > 0 || m_inputDone) {
    // A record's residues are all credited before its last stage ends, so the
    // bar shows 100% only once every record is done.
    const bool allDone = m_inputDone && m_recordsDone == m_recordsRead;
    const std::int64_t share = total > 0 ? done * 100 / total : 100;
    const std::int64_t percent = allDone ? 100 : std::min<std::int64_t>(share, 99);
    // Rounds down: 42% fills 42 * 30 / 100 = 12 of the 30 places.
    std::string bar(static_cast<std::size_t>(percent * kBarWidth / 100), '#');
    bar.resize(kBarWidth, '.');
    const std::string shown = std::to_string(percent);
    line += "[" + bar + "] " + std::string(3 - std::min<std::size_t>(shown.size(), 3), ' ') + shown + "%";
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
    if (percent >= 1 && percent < 100 && elapsed >= 2) {
      // Assumes the pace so far holds: 500 of 2000 residues done in 20 seconds leaves 20 * 1500 /
      // 500 = 60 seconds, shown as 1:00.
      const auto left = static_cast<long long>(elapsed * static_cast<double>(total - done) / static_cast<double>(done));
      char eta[48];
      std::snprintf(eta, sizeof eta, "  about %lld:%02lld left", left / 60, left % 60);
      line += eta;
    }
    line += "  ";
  }
  line += std::to_string(m_recordsDone.load()) + "/" + std::to_string(records) + " records  " +
          std::to_string(done) + "/" + std::to_string(total) + " residues";
  return line;
}

void FileProgress::DrawIfDue(bool finalDraw) {
  if (m_stream == nullptr) return;
  // Locking is deferred because only the final draw may wait: it must not be lost, whereas a
  // skipped ordinary draw is made up for by a later report.
  std::unique_lock lock(m_drawing, std::defer_lock);
  // A thread that finds another drawing goes back to work.
  if (finalDraw)
    lock.lock();
  else if (!lock.try_lock())
    return;
  if (m_finished) return;
  const auto now = std::chrono::steady_clock::now();
  if (!finalDraw && m_drawn && now - m_lastDraw < Interval(m_terminal)) return;
  m_lastDraw = now;
  m_finished = finalDraw;
  if (finalDraw && m_terminal) {
    // The bar goes away once the work is over.
    ClearLocked();
    return;
  }
  const std::string line = Line();
  // The final state is written once, even when the last record drew it.
  if (finalDraw && line == m_lastLine) return;
  std::fprintf(m_stream, "%s%s%s", m_terminal ? "\r\033[K" : "", line.c_str(), m_terminal ? "" : "\n");
  std::fflush(m_stream);
  m_lastLine = line;
  m_drawn = true;
}

// Only the first region search moves the bar; cells reported in other stages are ignored. The
// fields have no lock, so one record's reports must not overlap.
void RecordProgress::StageBegun(Stage stage) {
  if (stage == Stage::RegionSearch) ++m_searches;
  m_inFirstSearch = stage == Stage::RegionSearch && m_searches == 1;
  if (m_inFirstSearch && m_searchStarting) m_searchStarting();
}

void RecordProgress::SetPercent(std::int32_t value) {
  if (m_searches == 1) CreditUpTo(m_residues * value / 100);
}

void RecordProgress::SetCellsDone(std::int64_t done, std::int64_t total) {
  if (m_inFirstSearch && total > 0)
    CreditUpTo(static_cast<std::int64_t>(static_cast<double>(m_residues) * static_cast<double>(done) /
                                         static_cast<double>(total)));
}

// due is a running total for the record: 1000 due with 800 credited passes on 200. A lower or
// equal value is dropped, so cells and percentages can mix without the count going back, and Done
// can add exactly the rest.
void RecordProgress::CreditUpTo(std::int64_t due) {
  if (due <= m_credited) return;
  m_file.CreditResidues(due - m_credited);
  m_credited = due;
}

}  // namespace mirel::cli
