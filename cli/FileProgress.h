#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string_view>

#include "mirel/Analysis.h"

namespace mirel::cli {

// One bar on a stream for the whole input: records done and residues done.
// Records report from any thread; the bar is drawn from whichever thread
// finds it due, one at a time, at most a few times a second. On a terminal it
// is redrawn in place and cleared at the end; elsewhere it is written as
// lines, about one a second, and the last line stays.
class FileProgress {
 public:
  // A null stream draws nothing.
  FileProgress(std::FILE* stream, bool terminal, std::size_t records, std::int64_t residues);
  FileProgress(const FileProgress&) = delete;
  FileProgress& operator=(const FileProgress&) = delete;

  void CreditResidues(std::int64_t residues);
  void RecordDone(std::int64_t remainingResidues);
  // Draws the final state; nothing is drawn after it.
  void Finish();
  // Writes a message to standard error, clearing the bar first on a terminal
  // so that the message stands on its own lines.
  void WriteMessage(std::string_view message);

  // What the bar counts for a record's text: every character that the
  // analysis does not skip, as it counts record positions.
  static std::int64_t CountResidues(std::string_view text);

 private:
  void DrawIfDue(bool finalDraw);

  std::FILE* m_stream;
  bool m_terminal;
  std::size_t m_records;
  std::int64_t m_residues;
  std::atomic<std::size_t> m_recordsDone{0};
  std::atomic<std::int64_t> m_residuesDone{0};
  std::mutex m_drawing;
  std::chrono::steady_clock::time_point m_lastDraw{};
  bool m_drawn = false;
  bool m_finished = false;
};

// The sink of one record: the percentages of its first region search, which
// takes most of a record's time, become residues done.
class RecordProgress final : public ProgressSink {
 public:
  RecordProgress(FileProgress& file, std::int64_t residues) : m_file(file), m_residues(residues) {}

  void SetStageText(const std::string& text) override;
  void SetPercent(std::int32_t value) override;
  // Credits what the percentages have not, and counts the record as done.
  void Done() { m_file.RecordDone(m_residues - m_credited); }

 private:
  FileProgress& m_file;
  std::int64_t m_residues;
  std::int64_t m_credited = 0;
  int m_searches = 0;
};

}  // namespace mirel::cli
