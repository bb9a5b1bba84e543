#pragma once

#include <string>
#include <utility>

#include "OutputFormat.h"
#include "RepeatFilter.h"

namespace mirel {

// One JSON document: the program, the settings, and every record in input
// order with its outcome and its repeats, each with its units, letters and
// the unit alignment's path (empty regions left out). One record per line.
// The settings name a filter's minimums only when it asks something.
class JsonFormat final : public OutputFormat {
 public:
  JsonFormat(const AnalysisSettings& settings, const RecordOptions& options, RepeatFilter filter = {})
      : m_settings(settings), m_options(options), m_filter(std::move(filter)) {}
  void Begin(std::ostream& out) override;
  void Record(std::ostream& out, const RecordResult& result) override;
  void End(std::ostream& out) override;

 private:
  const AnalysisSettings& m_settings;
  const RecordOptions& m_options;
  RepeatFilter m_filter;
  bool m_first = true;
};

}  // namespace mirel
