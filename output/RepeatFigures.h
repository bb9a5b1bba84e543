#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mirel/Analysis.h"

namespace mirel {

// Figures of a found repeat that several formats print, in record positions
// (1-based, inclusive) as the report prints them.
inline std::int32_t FirstPosition(const FoundRepeat& repeat) { return repeat.region.start + 1; }
inline std::int32_t LastPosition(const FoundRepeat& repeat) { return repeat.region.end; }

// The letters that the units cover, shared out equally among them.
double MeanUnitLength(const FoundRepeat& repeat);

// The identifier of a record's repeat, numbered from 1 with empty regions
// not counted: the record's name percent-encoded as a GFF3 attribute,
// "_repeat" and the number. GFF3's ID and BED's name.
std::string RepeatIdentifier(std::string_view recordName, std::size_t number);

// A non-negative number written with that many decimals, whatever the locale.
std::string Decimals(double value, int places);

// An E-value with three significant digits, whatever the locale: "0.0123",
// "4.56e-07", "inf".
std::string EValueText(double evalue);
// The number that EValueText writes.
double RoundedEValue(double evalue);

}  // namespace mirel
