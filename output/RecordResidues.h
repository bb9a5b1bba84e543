#pragma once

#include <string>
#include <string_view>

namespace mirel {

// A record's characters that take positions, in order: its sequence text
// without the characters that the analysis skips, so that position p is
// character p - 1.
std::string RecordResidues(std::string_view text);

}  // namespace mirel
