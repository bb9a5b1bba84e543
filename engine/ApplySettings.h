#pragma once

#include <cstdint>
#include <string>

#include "AnalysisSettings.h"

namespace mirel {

// Replaces every field of settings with the given values, as the parameters
// dialog hands them over when it closes:
//  - indel goes to both m_nIndel and m_nIndelUp;
//  - a data type other than exactly "DNA", "RNA" or "Protein" becomes "DNA";
//  - a matrix name other than exactly one of the six built-in names or
//    "SELF DEFINED" becomes "PAM120";
//  - the matrix is loaded on every call, whatever the data type: the built-in
//    table of that name, or for "SELF DEFINED" the file matrixFile, read again.
// Returns false only when the name is "SELF DEFINED" and the file is not
// valid; the settings then hold what the reader left (all zeros when the
// file cannot be opened), and every other field has been taken all the same.
bool ApplySettings(AnalysisSettings& settings, std::int32_t granularity, std::int32_t match, std::int32_t mismatch,
                   std::int32_t indel, const std::string& dataType, const std::string& matrixName,
                   const std::string& matrixFile);

}  // namespace mirel
