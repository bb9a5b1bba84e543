#pragma once

#include "OutputFormat.h"

namespace mirel::cli {

// Tab-separated, with a header line: one row per region (record, start, end,
// score, units, mean unit length), or with unit rows one row per unit, the
// region's columns followed by the unit's number, start, end, length and
// letters. Positions are those of the report.
class TsvFormat final : public OutputFormat {
 public:
  explicit TsvFormat(bool unitRows) : m_unitRows(unitRows) {}
  void Begin(std::ostream& out) override;
  void Record(std::ostream& out, const RecordResult& result) override;

 private:
  bool m_unitRows;
};

}  // namespace mirel::cli
