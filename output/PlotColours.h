#pragma once

#include <array>
#include <cstddef>

namespace mirel {

// Colours of the picture, as SVG presentation attributes take them.
inline constexpr std::array<const char*, 6> kUnitColours{"#4e79a7", "#f28e2b", "#59a14f",
                                                         "#e15759", "#76b7b2", "#b07aa1"};
inline constexpr const char* kTextColour = "#222222";
inline constexpr const char* kPathColour = "#d62728";
inline constexpr const char* kBoundaryColour = "#2b5c9e";
inline constexpr const char* kBarColour = "#e6e6e6";
inline constexpr const char* kOtherRegionColour = "#999999";  // regions of the bar not drawn in full
inline constexpr const char* kGapColour = "#bbbbbb";

// Units take the colours in turn.
inline const char* UnitColour(std::size_t unitIndex) { return kUnitColours[unitIndex % kUnitColours.size()]; }

}  // namespace mirel
