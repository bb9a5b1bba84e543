/*
 * Fills a matrix from a file or a built-in table; any other name must be ruled out beforehand.
 */
#include "MatrixChoice.h"

#include "mirel/MatrixFile.h"
#include "mirel/Settings.h"

namespace mirel {

bool LoadMatrix(std::string_view name, const std::string& file, ScoreMatrix& matrix) {
  if (name == kSelfDefinedMatrixName) return ReadMatrixFile(file, matrix);
  matrix = *FindBuiltinMatrix(name);
  return true;
}

}  // namespace mirel
