#pragma once

#include "OutputFormat.h"

namespace mirel {

// Tab-separated, with a header line: one row per region (record, start, end,
// score, units, mean unit length), or with unit rows one row per unit, the
// region's columns followed by the unit's number, start, end, length and
// letters; then on every row the repeat's period, copies, consensus and
// identity, and the distance limit of the search (0 for none); with every
// repeat searched for, last the E-value. Positions are those of the report.
// Empty regions are left out.
class TsvFormat final : public OutputFormat {
 public:
  TsvFormat(bool unitRows, const RecordOptions& options)
      : m_unitRows(unitRows), m_maxPeriod(options.maxPeriod), m_evalues(options.allRegions) {}
  void Begin(std::ostream& out) override;
  void Record(std::ostream& out, const RecordResult& result) override;

 private:
  bool m_unitRows;
  std::int32_t m_maxPeriod;
  bool m_evalues;
};

}  // namespace mirel
