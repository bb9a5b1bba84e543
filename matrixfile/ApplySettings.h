#pragma once

#include <cstdint>
#include <string>

#include "mirel/Settings.h"

// The settings as the desktop program and the command take them from the
// user: names as typed, and a matrix file read here, above the engine.
namespace mirel {

// The values a front end hands over to change the settings.
struct SettingsRequest {
  std::int32_t granularity = -1;
  std::int32_t match = 6;
  std::int32_t mismatch = -10;
  std::int32_t indel = -10;
  std::string dataType = "DNA";
  std::string matrixName{kDefaultMatrixName};
  std::string matrixFile = "matrix.txt";
};

// Replaces every field of settings with the request's values:
//  - indel goes to both m_nIndel and m_nIndelUp;
//  - a data type other than exactly one of the type names becomes "DNA";
//  - a matrix name other than exactly a built-in name or "SELF DEFINED"
//    becomes "PAM120";
//  - the matrix is loaded on every call, whatever the data type: the built-in
//    table of that name, or for "SELF DEFINED" the file matrixFile, read again.
// Returns false only when the name is "SELF DEFINED" and the file is not
// valid; the settings then hold what the reader left (all zeros when the
// file cannot be opened), and every other field has been taken all the same.
bool ApplySettings(AnalysisSettings& settings, const SettingsRequest& request);

}  // namespace mirel
