#pragma once

#include "OutputFormat.h"

namespace mirel {

// BED, five columns per region: the record's name, the start 0-based and the
// end exclusive (the report's Start Position P and End Position E become
// P - 1 and E), the repeat's identifier (the same as GFF3's ID), and the
// score held to the 0 to 1000 that genome browsers accept. Empty regions are
// left out.
class BedFormat final : public OutputFormat {
 public:
  void Record(std::ostream& out, const RecordResult& result) override;
};

}  // namespace mirel
