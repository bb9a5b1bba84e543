#pragma once

#include "OutputFormat.h"

namespace mirel {

// GFF3: a sequence-region line for each analysed record, and one
// tandem_repeat feature per region, 1-based and inclusive like the report,
// with the score, an ID of the record's name and the region's number, and as
// attributes the number of units, their mean length, the period, copies,
// consensus and identity, and with every repeat searched for the E-value
// (evalue). A distance limit of the search is named in a
// comment at the top. Empty regions are left out.
class Gff3Format final : public OutputFormat {
 public:
  explicit Gff3Format(const RecordOptions& options)
      : m_maxPeriod(options.maxPeriod), m_evalues(options.allRegions) {}
  void Begin(std::ostream& out) override;
  void Record(std::ostream& out, const RecordResult& result) override;

 private:
  std::int32_t m_maxPeriod;
  bool m_evalues;
};

}  // namespace mirel
