#pragma once

#include <cstdio>
#include <string>

#include "engine/ProgressSink.h"

namespace mirel::cli {

// A one-line bar on a terminal: the stage's name and its percentage, redrawn
// in place; the line is cleared when the run is over.
class TerminalProgress final : public ProgressSink {
 public:
  explicit TerminalProgress(std::FILE* stream) : m_stream(stream) {}
  ~TerminalProgress() override;

  void SetStageText(const std::string& text) override;
  void SetPercent(std::int32_t value) override;

 private:
  void Draw();

  std::FILE* m_stream;
  std::string m_strStage;
  std::int32_t m_nPercent = 0;
  bool m_bDrawn = false;
};

// A sink that shows nothing, for output that is not a terminal.
class SilentProgress final : public ProgressSink {
 public:
  void SetStageText(const std::string&) override {}
  void SetPercent(std::int32_t) override {}
};

}  // namespace mirel::cli
