#pragma once

#include <string>

#include "OutputFormat.h"

namespace mirel::cli {

// One JSON document: the program, the settings, and every record in input
// order with its outcome and its repeats, each with its units, letters and
// the unit alignment's path (empty regions left out). One record per line.
class JsonFormat final : public OutputFormat {
 public:
  explicit JsonFormat(const CommandLine& line) : m_line(line) {}
  void Begin(std::ostream& out) override;
  void Record(std::ostream& out, const RecordResult& result) override;
  void End(std::ostream& out) override;

 private:
  const CommandLine& m_line;
  bool m_first = true;
};

}  // namespace mirel::cli
