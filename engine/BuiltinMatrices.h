#pragma once

#include <optional>
#include <string_view>

#include "AnalysisSettings.h"

namespace mirel {

// The six built-in substitution tables, by name ("PAM40", "PAM120", "PAM250",
// "BLOSUM45", "BLOSUM62", "BLOSUM80"); nothing for any other text.
const ScoreMatrix* FindBuiltinMatrix(std::string_view name);

const ScoreMatrix& Pam120Matrix();

}  // namespace mirel
