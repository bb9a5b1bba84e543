#pragma once

#include <pybind11/pybind11.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "CommandLine.h"
#include "SequenceReader.h"

namespace mirel::python {

// The records of a sequence file analysed as the command analyses them, on
// threads of their own, and handed to Python in input order as it asks for
// them: (name, list of Repeat) each. A few records are kept ready; the
// analyses wait while Python has not taken them. Dropping the scan, or
// Ctrl+C while it waits, cancels the analyses still running.
class RecordScan {
 public:
  // Opens the file (InputError when it cannot be read) and starts.
  RecordScan(const std::string& path, cli::CommandLine line);
  ~RecordScan();
  RecordScan(const RecordScan&) = delete;
  RecordScan& operator=(const RecordScan&) = delete;

  // The next record and its repeats; StopIteration after the last. Raises
  // as find_repeats does for a refused record, and the file's InputError.
  pybind11::tuple Next();
  // Cancels the analyses still running and waits for them to end.
  void Close();

 private:
  struct Analysed {
    SequenceRecord record;
    std::size_t number;
    RecordAnalysis analysis;
    std::string place;  // as the command's messages name the record
    bool inRecordFile;
  };

  void Produce();
  void Hand(Analysed analysed);

  cli::CommandLine m_line;
  cli::SequenceReader m_reader;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<Analysed> m_ready;
  bool m_finished = false;
  std::exception_ptr m_failure;
  std::atomic<bool> m_cancel{false};
  std::jthread m_producer;  // last: it uses everything above
};

}  // namespace mirel::python
