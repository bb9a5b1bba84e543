/*
 * Writes one tab-separated BED line for each repeat of a record that is not empty.
 */
#include "BedFormat.h"

#include <algorithm>

#include "RepeatFigures.h"

namespace mirel::cli {

void BedFormat::Record(std::ostream& out, const RecordResult& result) {
  for (const FoundRepeat& repeat : result.analysis.repeats) {
    if (repeat.IsEmpty()) continue;
    // BED starts count from 0 and ends are exclusive: positions 5 to 12 become 4 and 12. Its
    // scores stop at 1000, so 1500 is written as 1000.
    out << result.record.name << '\t' << FirstPosition(repeat) - 1 << '\t' << LastPosition(repeat) << '\t'
        << "units=" << repeat.units.size() << ";mean_unit_length=" << Decimals(MeanUnitLength(repeat), 2) << '\t'
        << std::clamp(repeat.score, 0, 1000) << '\n';
  }
}

}  // namespace mirel::cli
