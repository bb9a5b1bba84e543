// Any bytes as a matrix file: the reader must not fail in any way, and must
// agree with the plain in-memory reading that the matrix file tests use.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "FuzzScratchFile.h"
#include "mirel/MatrixFile.h"
#include "matrixfile/ReferenceMatrixReader.h"

namespace mirel::fuzz {
namespace {

std::string FirstDifference(const ScoreMatrix& actual, const ScoreMatrix& expected) {
  for (int row = 0; row < kSymbolCount; ++row)
    for (int column = 0; column < kSymbolCount; ++column)
      if (MatrixEntry(actual, row, column) != MatrixEntry(expected, row, column))
        return "entry (" + std::to_string(row) + ", " + std::to_string(column) + ") is " +
               std::to_string(MatrixEntry(actual, row, column)) + ", expected " +
               std::to_string(MatrixEntry(expected, row, column));
  return "no entry";
}

}  // namespace
}  // namespace mirel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mirel;
  static fuzz::FuzzScratchFile file;
  ScoreMatrix matrix;
  matrix.fill(-7);  // the reader must clear what the caller held
  const bool valid = ReadMatrixFile(file.Write(data, size), matrix);

  const test::ReferenceResult expected =
      test::ReferenceReadMatrix(std::string(reinterpret_cast<const char*>(data), size));
  fuzz::FuzzCheck(valid == expected.valid,
                  valid ? "read as valid, expected not valid" : "read as not valid, expected valid");
  fuzz::FuzzCheck(matrix == expected.matrix, "matrix differs: " + fuzz::FirstDifference(matrix, expected.matrix));
  return 0;
}
