/*
 * Redraws one terminal line whenever the stage or the percentage changes, and erases it on
 * destruction if anything was drawn.
 */
#include "TerminalProgress.h"

namespace mirel::cli {

namespace {
constexpr int kBarWidth = 30;
}

TerminalProgress::~TerminalProgress() {
  if (m_bDrawn) std::fputs("\r\033[K", m_stream);
}

void TerminalProgress::SetStageText(const std::string& text) {
  m_strStage = text;
  Draw();
}

void TerminalProgress::SetPercent(std::int32_t value) {
  m_nPercent = value;
  Draw();
}

void TerminalProgress::Draw() {
  // Rounds down, so 50 fills 15 of 30 places. The percentage must not be negative, as the cast
  // would make it a huge length.
  const int filled = m_nPercent * kBarWidth / 100;
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.resize(kBarWidth, '.');
  std::fprintf(m_stream, "\r\033[K%-34s [%s] %3d%%", m_strStage.c_str(), bar.c_str(), m_nPercent);
  std::fflush(m_stream);
  m_bDrawn = true;
}

}  // namespace mirel::cli
