#include "FileProgress.h"

#include <string>

namespace mirel::cli {
namespace {

constexpr int kBarWidth = 30;

std::chrono::milliseconds Interval(bool terminal) {
  return terminal ? std::chrono::milliseconds(100) : std::chrono::milliseconds(1000);
}

}  // namespace

FileProgress::FileProgress(std::FILE* stream, bool terminal, std::size_t records, std::int64_t residues)
    : m_stream(stream), m_terminal(terminal), m_records(records), m_residues(residues) {}

std::int64_t FileProgress::CountResidues(std::string_view text) {
  std::int64_t count = 0;
  for (char c : text)
    if (!IsSkippedCharacter(c)) ++count;
  return count;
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

void FileProgress::WriteMessage(std::string_view message) {
  const std::lock_guard lock(m_drawing);
  if (m_stream != nullptr && m_terminal && m_drawn) {
    std::fputs("\r\033[K", m_stream);
    m_drawn = false;  // drawn again at the next report
  }
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fflush(stderr);
}

void FileProgress::DrawIfDue(bool finalDraw) {
  if (m_stream == nullptr) return;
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
  if (finalDraw && m_terminal) {
    // The bar goes away once the work is over.
    if (m_drawn) std::fputs("\r\033[K", m_stream);
    std::fflush(m_stream);
    m_finished = true;
    return;
  }

  const std::int64_t residuesDone = m_residuesDone;
  const std::int64_t percent = m_residues > 0 ? residuesDone * 100 / m_residues : 100;
  std::string bar(static_cast<std::size_t>(percent * kBarWidth / 100), '#');
  bar.resize(kBarWidth, '.');
  std::fprintf(m_stream, "%smirel: [%s] %3lld%%  %zu/%zu records  %lld/%lld residues%s", m_terminal ? "\r\033[K" : "",
               bar.c_str(), static_cast<long long>(percent), m_recordsDone.load(), m_records,
               static_cast<long long>(residuesDone), static_cast<long long>(m_residues), m_terminal ? "" : "\n");
  m_finished = finalDraw;
  std::fflush(m_stream);
  m_drawn = true;
}

void RecordProgress::SetStageText(const std::string& text) {
  if (text == kRegionSearchStage) ++m_searches;
}

void RecordProgress::SetPercent(std::int32_t value) {
  if (m_searches != 1) return;
  const std::int64_t due = m_residues * value / 100;
  if (due <= m_credited) return;
  m_file.CreditResidues(due - m_credited);
  m_credited = due;
}

}  // namespace mirel::cli
