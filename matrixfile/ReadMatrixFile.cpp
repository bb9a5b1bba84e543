#include "mirel/MatrixFile.h"

#include <array>
#include <cstdio>
#include <memory>
#include <optional>

#include "ByteReader.h"
#include "ReadMatrixInteger.h"

namespace mirel {
namespace {

// The header is examined, and the rest of a row line skipped, only this far.
constexpr int kLineLimit = 127;

bool IsSymbol(int c) { return (c >= 'A' && c <= 'Z' && c != 'J' && c != 'O' && c != 'U') || c == '*'; }

bool IsWhiteSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void SkipWhiteSpace(ByteReader& in) {
  while (IsWhiteSpace(in.Peek())) in.Get();
}

// Takes bytes up to and including the next line feed, at most kLineLimit.
void SkipLine(ByteReader& in) {
  for (int taken = 0; taken < kLineLimit; ++taken) {
    const int c = in.Get();
    if (c == ByteReader::kEnd || c == '\n') return;
  }
}

// Takes the lines that begin with "#" at the reader's position, whatever their length.
void SkipCommentLines(ByteReader& in) {
  while (in.Peek() == '#') {
    int c = in.Get();
    while (c != ByteReader::kEnd && c != '\n') c = in.Get();
  }
}

struct ColumnList {
  std::array<int, kSymbolCount> codes{};
  int count = 0;
};

// The symbols among the first kLineLimit bytes of the first line; a longer
// first line leaves its remainder to be read as row entries.
ColumnList ReadHeader(ByteReader& in) {
  ColumnList columns;
  for (int taken = 0; taken < kLineLimit; ++taken) {
    const int c = in.Get();
    if (c == ByteReader::kEnd || c == '\n') break;
    if (IsSymbol(c) && columns.count < kSymbolCount)
      columns.codes[static_cast<std::size_t>(columns.count++)] = SymbolCode(static_cast<char>(c));
  }
  return columns;
}

enum class RowEnd { Complete, EndOfFile, NotAnInteger };

// One number per column into row (read and dropped when there is no row yet).
RowEnd ReadRowNumbers(ByteReader& in, const ColumnList& columns, std::optional<int> row, ScoreMatrix& matrix) {
  for (int k = 0; k < columns.count; ++k) {
    SkipWhiteSpace(in);
    if (in.Peek() == ByteReader::kEnd) return RowEnd::EndOfFile;
    const std::optional<std::int32_t> value = ReadMatrixInteger(in);
    if (!value) return RowEnd::NotAnInteger;
    if (row) MatrixEntry(matrix, *row, columns.codes[static_cast<std::size_t>(k)]) = *value;
  }
  return RowEnd::Complete;
}

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Reads the matrix into matrix, set to all zeros beforehand.
bool ReadMatrix(ByteReader& in, ScoreMatrix& matrix) {
  // The published tables begin with "#" lines that describe them.
  SkipCommentLines(in);
  const ColumnList columns = ReadHeader(in);
  bool valid = true;
  std::optional<int> row;
  for (;;) {
    SkipWhiteSpace(in);
    const int symbol = in.Get();
    if (symbol == ByteReader::kEnd) break;
    // Rows under a header without columns would set nothing: most likely the
    // header was not found, and the analysis would run on zeros.
    if (columns.count == 0) {
      valid = false;
      break;
    }
    if (IsSymbol(symbol))
      row = SymbolCode(static_cast<char>(symbol));
    else
      valid = false;
    const RowEnd end = ReadRowNumbers(in, columns, row, matrix);
    if (end == RowEnd::EndOfFile) break;
    if (end == RowEnd::NotAnInteger) {
      valid = false;
      break;
    }
    SkipLine(in);
  }
  return valid && !in.Failed();
}

}  // namespace

bool ReadMatrixFile(const std::string& path, ScoreMatrix& matrix) {
  matrix.fill(0);
  // Binary mode, so that the bytes are the same on every platform; carriage
  // returns are white space to the reader.
  const FileHandle file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  ByteReader in(file.get());
  return ReadMatrix(in, matrix);
}

bool ReadMatrixText(std::string_view text, ScoreMatrix& matrix) {
  matrix.fill(0);
  ByteReader in(text);
  return ReadMatrix(in, matrix);
}

}  // namespace mirel
