#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "TailModel.h"
#include "mirel/Analysis.h"

namespace mirel {

// The tail of a scoring on background letters, for a search of this many
// cells: the calibration table's for built-in settings, otherwise fitted once
// per scoring and distance limit while the program runs (a few seconds) and
// kept for later records.
TailParameters BackgroundTail(const AnalysisSettings& settings, std::int32_t maxPeriod, double cells);

// The significance of scores in one record: its cells and its tail, adjusted
// to the frequencies of its letters.
struct RecordTail {
  TailParameters tail;
  double cells = 0;
};

// pieces: the record's pieces of residues, each searched on its own.
RecordTail TailOfRecord(const AnalysisSettings& settings, std::int32_t maxPeriod,
                        const std::vector<std::string_view>& pieces);

}  // namespace mirel
