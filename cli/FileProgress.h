#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "mirel/Analysis.h"

namespace mirel::cli {

// One bar on a stream for the whole input: the share of its residues done,
// with the time left once the pace is known, records done and residues done.
// The input is read as the work goes on, so the records and residues to come
// are estimated from the input's size and what its bytes have held so far.
// Records report from any thread; the bar is drawn from whichever thread
// finds it due, one at a time, at most a few times a second. On a terminal it
// is redrawn in place and cleared at the end; elsewhere it is written as
// lines, about one a second, and the last line stays.
class FileProgress {
 public:
  // A null stream draws nothing. inputBytes: the input's size in all, 0 when
  // it is not known (standard input).
  FileProgress(std::FILE* stream, bool terminal, std::uint64_t inputBytes);
  FileProgress(const FileProgress&) = delete;
  FileProgress& operator=(const FileProgress&) = delete;

  // A record of that many residues has been read, and with it the current
  // file's first bytesRead bytes.
  void RecordRead(std::int64_t residues, std::uint64_t bytesRead);
  // The current file has been read; the next begins.
  void FileDone(std::uint64_t fileBytes);
  // Every input has been read: the residues in all are known.
  void InputDone() { m_inputDone = true; }
  void CreditResidues(std::int64_t residues);
  void RecordDone(std::int64_t remainingResidues);
  // Draws the final state, unless it is drawn already; nothing is drawn after it.
  void Finish();
  // Takes the bar off the terminal for good, as the run is interrupted;
  // nothing is drawn after it.
  void Withdraw();
  // Writes a message to standard error, clearing the bar first on a terminal
  // so that the message stands on its own lines.
  void WriteMessage(std::string_view message);
  // Runs write with the bar taken off the terminal and kept off until write
  // returns, so output to the same terminal never lands on the bar; the bar
  // is drawn again at the next report.
  void WriteBesideBar(const std::function<void()>& write);

 private:
  void DrawIfDue(bool finalDraw);
  void ClearLocked();
  std::string Line();

  std::FILE* m_stream;
  bool m_terminal;
  std::uint64_t m_inputBytes;
  const std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
  std::atomic<std::size_t> m_recordsRead{0};
  std::atomic<std::size_t> m_recordsDone{0};
  std::atomic<std::int64_t> m_residuesRead{0};
  std::atomic<std::int64_t> m_residuesDone{0};
  std::atomic<std::uint64_t> m_bytesRead{0};
  std::uint64_t m_bytesBefore = 0;  // of the files read before the current one
  std::atomic<bool> m_inputDone{false};
  std::mutex m_drawing;
  std::chrono::steady_clock::time_point m_lastDraw{};
  std::string m_lastLine;
  bool m_drawn = false;
  bool m_finished = false;
};

// The sink of one record: the progress of its first region search, which
// takes most of a record's time, becomes residues done, in proportion to the
// cells of its table where the engine reports them (so that a long search
// moves the bar within seconds), otherwise to its percentages.
// searchStarting, when given, runs as that search begins.
class RecordProgress final : public ProgressSink {
 public:
  RecordProgress(FileProgress& file, std::int64_t residues, std::function<void()> searchStarting = {})
      : m_file(file), m_residues(residues), m_searchStarting(std::move(searchStarting)) {}

  void StageBegun(Stage stage) override;
  void SetPercent(std::int32_t value) override;
  void SetCellsDone(std::int64_t done, std::int64_t total) override;
  // Credits what the search has not, and counts the record as done.
  void Done() { m_file.RecordDone(m_residues - m_credited); }

 private:
  void CreditUpTo(std::int64_t due);

  FileProgress& m_file;
  std::int64_t m_residues;
  std::function<void()> m_searchStarting;
  std::int64_t m_credited = 0;
  int m_searches = 0;
  bool m_inFirstSearch = false;
};

}  // namespace mirel::cli
