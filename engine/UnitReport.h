#pragma once

#include <string>
#include <string_view>

#include "AnalysisSettings.h"
#include "RegionSearch.h"
#include "UnitAlignment.h"

namespace mirel {

// Replaces output with the report: the parameters, the region's positions and
// the periodic units that the walk along the path gives. Lines end with a
// single line feed; none follows the last unit's letters.
void BuildUnitReport(const AnalysisSettings& settings, RepeatRegion region, std::string_view regionSequence,
                     const TracePath& path, std::string& output);

}  // namespace mirel
