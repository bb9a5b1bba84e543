/*
 * Writes one tab-separated line for each non-empty region of a record.
 */
#include "BedFormat.h"

#include <algorithm>

#include "RepeatFigures.h"

namespace mirel {

void BedFormat::Record(std::ostream& out, const RecordResult& result) {
  std::size_t number = 0;
  for (const FoundRepeat& repeat : result.analysis.repeats) {
    // Skipped before the counter moves, so the numbers in the identifiers have no holes.
    if (repeat.IsEmpty()) continue;
    out << result.record.name << '\t' << FirstPosition(repeat) - 1 << '\t' << LastPosition(repeat) << '\t'
        << RepeatIdentifier(result.record.name, ++number) << '\t' << std::clamp(repeat.score, 0, 1000) << '\n';
  }
}

}  // namespace mirel
