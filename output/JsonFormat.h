#pragma once

#include <string>

#include "OutputFormat.h"

namespace mirel {

// One JSON document: the program, the settings, and every record in input
// order with its outcome and its repeats, each with its units, letters and
// the unit alignment's path (empty regions left out). One record per line.
class JsonFormat final : public OutputFormat {
 public:
  JsonFormat(const AnalysisSettings& settings, const RecordOptions& options)
      : m_settings(settings), m_options(options) {}
  void Begin(std::ostream& out) override;
  void Record(std::ostream& out, const RecordResult& result) override;
  void End(std::ostream& out) override;

 private:
  const AnalysisSettings& m_settings;
  const RecordOptions& m_options;
  bool m_first = true;
};

}  // namespace mirel
