#pragma once

#include "OutputFormat.h"

namespace mirel::cli {

// GFF3: one tandem_repeat feature per region, 1-based and inclusive like the
// report, with the score, an ID of the record's name and the region's number,
// and the number of units and their mean length as attributes. Empty regions
// are left out.
class Gff3Format final : public OutputFormat {
 public:
  void Begin(std::ostream& out) override;
  void Record(std::ostream& out, const RecordResult& result) override;
};

}  // namespace mirel::cli
