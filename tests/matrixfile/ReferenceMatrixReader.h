/*
 * Parses substitution matrix text in one pass with a single cursor that only moves forward.
 * Leading '#' lines are skipped, the header line sets the column order, and each row is a symbol
 * followed by one number per column. A wrong row symbol clears the valid flag but reading goes on,
 * while a header without symbols or an unreadable number stops it. Running out of text ends the
 * reading at any point and is not an error in itself.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "mirel/ScoreMatrix.h"

namespace mirel::test {

// A deliberately plain reading of matrix file bytes, held whole in memory and
// with the numbers left to the C library's strtoll, for comparison with the
// file reader on many generated inputs.
struct ReferenceResult {
  bool valid = true;
  ScoreMatrix matrix{};
};

inline ReferenceResult ReferenceReadMatrix(const std::string& text) {
  constexpr std::size_t kLimit = 127;
  constexpr std::size_t kWidth = 15;
  const auto isSymbol = [](char c) { return (c >= 'A' && c <= 'Z' && c != 'J' && c != 'O' && c != 'U') || c == '*'; };
  const auto isSpace = [](char c) { return std::string(" \t\n\r\v\f").find(c) != std::string::npos; };

  ReferenceResult result;
  std::size_t headerStart = 0;
  while (headerStart < text.size() && text[headerStart] == '#') {
    const std::size_t commentEnd = text.find('\n', headerStart);
    headerStart = commentEnd == std::string::npos ? text.size() : commentEnd + 1;
  }
  const std::size_t lineFeed = text.find('\n', headerStart);
  // A header of 127 characters or more is cut there, and its remainder is read as row data.
  const bool wholeHeader = lineFeed != std::string::npos && lineFeed - headerStart < kLimit;
  const std::string header = text.substr(headerStart, wholeHeader ? lineFeed - headerStart : kLimit);
  std::size_t pos = wholeHeader ? lineFeed + 1 : headerStart + header.size();
  std::vector<int> columns;
  for (char c : header)
    if (isSymbol(c) && columns.size() < kSymbolCount) columns.push_back(SymbolCode(c));

  const auto skipSpace = [&] {
    while (pos < text.size() && isSpace(text[pos])) ++pos;
  };
  // Kept across rows: after a wrong symbol the numbers overwrite the previous row, or are dropped
  // if there was none.
  int row = -1;
  for (;;) {
    skipSpace();
    if (pos == text.size()) return result;
    if (columns.empty()) {
      result.valid = false;
      return result;
    }
    const char symbol = text[pos++];
    if (isSymbol(symbol))
      row = SymbolCode(symbol);
    else
      result.valid = false;
    for (int column : columns) {
      skipSpace();
      if (pos == text.size()) return result;
      // At most 15 characters form one number, so 20 digits in a row fill two columns. This also
      // keeps strtoll from overflowing, leaving the range to the clamp below.
      const std::string field = text.substr(pos, kWidth);
      char* end = nullptr;
      // Base 0 lets the prefix choose: "010" gives 8 and "0x1F" gives 31.
      const long long value = std::strtoll(field.c_str(), &end, 0);
      auto taken = static_cast<std::size_t>(end - field.c_str());
      if (taken == 0) {
        result.valid = false;
        return result;
      }
      // strtoll gives back the "x" of a "0x" without digits; the reader keeps it.
      const std::size_t sign = field[0] == '+' || field[0] == '-' ? 1 : 0;
      if (taken == sign + 1 && field[sign] == '0' && taken < field.size() &&
          (field[taken] == 'x' || field[taken] == 'X'))
        ++taken;
      pos += taken;
      if (row >= 0)
        MatrixEntry(result.matrix, row, column) = static_cast<std::int32_t>(std::clamp<long long>(
            value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }
    // Drops what follows the last column, but at most 127 characters; a longer tail is read as the
    // next row.
    for (std::size_t skipped = 0; skipped < kLimit && pos < text.size(); ++skipped)
      if (text[pos++] == '\n') break;
  }
}

}  // namespace mirel::test
