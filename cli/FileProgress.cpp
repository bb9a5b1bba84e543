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
    : m_stream(stream), m_bTerminal(terminal), m_nRecords(records), m_nResidues(residues) {}

std::int64_t FileProgress::CountResidues(std::string_view text) {
  std::int64_t count = 0;
  for (char c : text)
    if (!IsSkippedCharacter(c)) ++count;
  return count;
}

void FileProgress::CreditResidues(std::int64_t residues) {
  m_nResiduesDone += residues;
  DrawIfDue(false);
}

void FileProgress::RecordDone(std::int64_t remainingResidues) {
  m_nResiduesDone += remainingResidues;
  ++m_nRecordsDone;
  DrawIfDue(false);
}

void FileProgress::Finish() { DrawIfDue(true); }

void FileProgress::WriteMessage(std::string_view message) {
  const std::lock_guard lock(m_drawing);
  if (m_stream != nullptr && m_bTerminal && m_bDrawn) {
    std::fputs("\r\033[K", m_stream);
    m_bDrawn = false;  // drawn again at the next report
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
  if (m_bFinished) return;
  const auto now = std::chrono::steady_clock::now();
  if (!finalDraw && m_bDrawn && now - m_lastDraw < Interval(m_bTerminal)) return;
  m_lastDraw = now;
  if (finalDraw && m_bTerminal) {
    // The bar goes away once the work is over.
    if (m_bDrawn) std::fputs("\r\033[K", m_stream);
    std::fflush(m_stream);
    m_bFinished = true;
    return;
  }

  const std::int64_t residuesDone = m_nResiduesDone;
  const std::int64_t percent = m_nResidues > 0 ? residuesDone * 100 / m_nResidues : 100;
  std::string bar(static_cast<std::size_t>(percent * kBarWidth / 100), '#');
  bar.resize(kBarWidth, '.');
  std::fprintf(m_stream, "%smirel: [%s] %3lld%%  %zu/%zu records  %lld/%lld residues%s", m_bTerminal ? "\r\033[K" : "",
               bar.c_str(), static_cast<long long>(percent), m_nRecordsDone.load(), m_nRecords,
               static_cast<long long>(residuesDone), static_cast<long long>(m_nResidues), m_bTerminal ? "" : "\n");
  m_bFinished = finalDraw;
  std::fflush(m_stream);
  m_bDrawn = true;
}

void RecordProgress::SetStageText(const std::string& text) {
  if (text == kRegionSearchStage) ++m_nSearches;
}

void RecordProgress::SetPercent(std::int32_t value) {
  if (m_nSearches != 1) return;
  const std::int64_t due = m_nResidues * value / 100;
  if (due <= m_nCredited) return;
  m_file.CreditResidues(due - m_nCredited);
  m_nCredited = due;
}

}  // namespace mirel::cli
