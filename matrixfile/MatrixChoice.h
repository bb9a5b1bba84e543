#pragma once

#include <string>
#include <string_view>

#include "mirel/ScoreMatrix.h"

namespace mirel {

// Loads the table that a matrix name stands for: a built-in matrix's, or for
// kSelfDefinedMatrixName the one the file holds, read again on every call.
// False only when that file is not valid; matrix then holds what the reader
// left (all zeros when the file cannot be opened).
bool LoadMatrix(std::string_view name, const std::string& file, ScoreMatrix& matrix);

}  // namespace mirel
