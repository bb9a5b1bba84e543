#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "mirel/ScoreMatrix.h"

namespace mirel::test {

struct MatrixEntryValue {
  char row;
  char column;
  std::int32_t value;
};

// A matrix of zeros but for the given entries (rows and columns as symbols).
inline ScoreMatrix MatrixOf(const std::vector<MatrixEntryValue>& entries) {
  ScoreMatrix matrix{};
  for (const MatrixEntryValue& e : entries) MatrixEntry(matrix, SymbolCode(e.row), SymbolCode(e.column)) = e.value;
  return matrix;
}

inline char SymbolOf(int code) { return code == kStopCode ? '*' : static_cast<char>('A' + code); }

// Every entry in which the two matrices differ, readably; empty when equal.
inline std::string MatrixDifferences(const ScoreMatrix& actual, const ScoreMatrix& expected) {
  std::string out;
  for (int r = 0; r < kSymbolCount; ++r)
    for (int c = 0; c < kSymbolCount; ++c)
      if (MatrixEntry(actual, r, c) != MatrixEntry(expected, r, c))
        out += std::string("row ") + SymbolOf(r) + " column " + SymbolOf(c) + ": " +
               std::to_string(MatrixEntry(actual, r, c)) + ", expected " + std::to_string(MatrixEntry(expected, r, c)) +
               "\n";
  return out;
}

// The lines joined with the given line end, which also ends the last line.
inline std::string Lines(std::initializer_list<std::string> lines, const std::string& lineEnd = "\n") {
  std::string out;
  for (const std::string& line : lines) out += line + lineEnd;
  return out;
}

}  // namespace mirel::test
