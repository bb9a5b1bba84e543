/*
 * Checks the built-in score matrices from four sides: a few telling entries, the structure they
 * share, a full comparison with text files, and the lookup by name. Checks on letters go through
 * At, which turns them into symbol codes, while the structural ones also walk the codes directly.
 * The matrix tests dereference the lookup's result at once, so each name they use must be a known
 * one.
 */
#include "mirel/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace mirel {
namespace {

// Each name serves both as the lookup key and as the file name under matrices, so the spelling
// must suit both.
const char* const kNames[] = {"PAM40", "PAM120", "PAM250", "BLOSUM45", "BLOSUM62", "BLOSUM80"};

int At(const ScoreMatrix& m, char row, char column) { return MatrixEntry(m, SymbolCode(row), SymbolCode(column)); }

// Two-letter fields name the row and column letters of an entry; stopLetter is '*' against K.
struct Telling {
  const char* name;
  int aa, cc, ww, xx, bz, ar, wy, stopLetter;
};

TEST(BuiltinMatrices, TellingEntries) {
  // No two rows agree in all their values, so a table stored under another's name is noticed.
  // BLOSUM62 and BLOSUM80 share 9 and 11 for C and W but differ at A.
  const Telling table[] = {
      {"PAM40", 6, 9, 13, -4, 1, -6, -4, -15},     {"PAM120", 3, 9, 12, -2, 2, -3, -2, -8},
      {"PAM250", 2, 12, 17, -1, 2, -2, 0, -8},     {"BLOSUM45", 5, 12, 15, -1, 0, -2, 3, -5},
      {"BLOSUM62", 4, 9, 11, -1, 1, -1, 2, -4},    {"BLOSUM80", 5, 9, 11, -1, 0, -2, 2, -6},
  };
  for (const Telling& t : table) {
    SCOPED_TRACE(t.name);
    const ScoreMatrix& m = *FindBuiltinMatrix(t.name);
    EXPECT_EQ(At(m, 'A', 'A'), t.aa);
    EXPECT_EQ(At(m, 'C', 'C'), t.cc);
    EXPECT_EQ(At(m, 'W', 'W'), t.ww);
    EXPECT_EQ(At(m, 'X', 'X'), t.xx);
    EXPECT_EQ(At(m, 'B', 'Z'), t.bz);
    EXPECT_EQ(At(m, 'A', 'R'), t.ar);
    EXPECT_EQ(At(m, 'W', 'Y'), t.wy);
    EXPECT_EQ(At(m, '*', 'K'), t.stopLetter);
    EXPECT_EQ(At(m, '*', '*'), 1);
  }
}

TEST(BuiltinMatrices, ShapeOfEveryTable) {
  const std::string letters = "ABCDEFGHIKLMNPQRSTVWXYZ";
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    const ScoreMatrix& m = *FindBuiltinMatrix(name);
    for (int r = 0; r < kSymbolCount; ++r)
      for (int c = 0; c < kSymbolCount; ++c) EXPECT_EQ(MatrixEntry(m, r, c), MatrixEntry(m, c, r));
    // These letters have codes but no scores. Their rows are zero, and by the symmetry just
    // checked so are their columns.
    for (char unused : {'J', 'O', 'U'})
      for (int k = 0; k < kSymbolCount; ++k) EXPECT_EQ(MatrixEntry(m, SymbolCode(unused), k), 0);
    // The minimum covers the whole table. '*' is missing from letters because its score against
    // itself is 1.
    const int lowest = *std::min_element(m.begin(), m.end());
    for (char letter : letters) EXPECT_EQ(At(m, '*', letter), lowest) << letter;
  }
}

TEST(BuiltinMatrices, EqualThePublishedTables) {
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    std::ifstream file(std::string(MIREL_TEST_DATA_DIR) + "/matrices/" + name + ".txt");
    ASSERT_TRUE(file);
    std::string header;
    std::getline(file, header);
    std::istringstream columns(header);
    // Reading characters through the stream iterator skips the blanks, leaving one symbol per
    // column.
    const std::vector<char> order{std::istream_iterator<char>(columns), std::istream_iterator<char>()};
    ASSERT_EQ(order.size(), 24u);
    const ScoreMatrix& m = *FindBuiltinMatrix(name);
    for (std::size_t r = 0; r < order.size(); ++r) {
      char rowSymbol = 0;
      file >> rowSymbol;
      // Rows must follow the order of the columns; once they are out of step, the values read
      // after that would be compared with the wrong entries.
      ASSERT_EQ(rowSymbol, order[r]);
      for (char column : order) {
        int value = 0;
        file >> value;
        EXPECT_EQ(At(m, rowSymbol, column), value) << rowSymbol << column;
      }
    }
  }
}

TEST(BuiltinMatrices, UnknownNamesFindNothing) {
  // The lookup is exact: lower case, an added space and an empty name all find nothing.
  for (const char* name : {"pam120", "BLOSUM 62", "", "SELF DEFINED"}) EXPECT_EQ(FindBuiltinMatrix(name), nullptr);
}

}  // namespace
}  // namespace mirel
