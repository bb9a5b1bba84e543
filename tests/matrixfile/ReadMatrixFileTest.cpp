/*
 * Checks the matrix reader against results written out by hand, and for the published tables
 * against the builtin matrices. A text goes through Read, which reads it both as a file and from
 * memory and demands the same outcome; tests about paths call ReadPath directly. Tables of
 * FileCase reach Read by way of ExpectCases. The flag and the matrix are compared separately
 * throughout, because a text that is not valid can still leave entries behind. Each reading starts
 * from a freshly filled matrix, so cases do not depend on their order.
 */
#include "mirel/MatrixFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MatrixExpectations.h"
#include "ScratchFolder.h"
#include "mirel/Settings.h"

namespace mirel {
namespace {

using test::Lines;
using test::MatrixDifferences;
using test::MatrixEntryValue;
using test::MatrixOf;

// One input with its full expected outcome. The entries are also compared when valid is false,
// which pins down what a rejected text leaves in the matrix.
struct FileCase {
  const char* what;
  std::string bytes;
  std::vector<MatrixEntryValue> entries;  // every other entry must be 0
  bool valid;
};

class ReadMatrixFileTest : public testing::Test {
 protected:
  struct Result {
    bool valid;
    ScoreMatrix matrix;
  };

  // Reads from a matrix full of a value that no case expects, so that an
  // entry left unset by the reader shows up.
  Result ReadPath(const std::string& path) {
    Result result{false, {}};
    result.matrix.fill(77);
    result.valid = ReadMatrixFile(path, result.matrix);
    return result;
  }
  // Every case reads the same from the text as from its file.
  Result Read(const std::string& bytes) {
    // The expectations on the two readings are non-fatal, so the caller's own checks still run
    // after a mismatch. Returning the file's result is enough, since the text's result has just
    // been held against it.
    const Result fromFile = ReadPath(m_folder.Write("matrix.txt", bytes));
    Result fromText{false, {}};
    fromText.matrix.fill(77);
    fromText.valid = ReadMatrixText(bytes, fromText.matrix);
    EXPECT_EQ(fromText.valid, fromFile.valid);
    EXPECT_EQ(MatrixDifferences(fromText.matrix, fromFile.matrix), "");
    return fromFile;
  }

  void ExpectCases(const std::vector<FileCase>& cases) {
    for (const FileCase& c : cases) {
      // Names the case in failure messages. A failed case does not stop those after it.
      SCOPED_TRACE(c.what);
      const Result result = Read(c.bytes);
      EXPECT_EQ(result.valid, c.valid);
      EXPECT_EQ(MatrixDifferences(result.matrix, MatrixOf(c.entries)), "");
    }
  }

  test::ScratchFolder m_folder;
};

// The zeros for R and N are listed only for completeness: MatrixOf starts from zeros, so leaving
// them out would expect the same matrix.
const std::vector<MatrixEntryValue> kExampleEntries = {
    {'A', 'A', 4},  {'A', 'R', -1}, {'A', 'N', -2}, {'A', '*', -4}, {'R', 'A', -1}, {'R', 'R', 5},
    {'R', 'N', 0},  {'R', '*', -4}, {'N', 'A', -2}, {'N', 'R', 0},  {'N', 'N', 6},  {'N', '*', -4},
    {'*', 'A', -4}, {'*', 'R', -4}, {'*', 'N', -4}, {'*', '*', 1},
};

TEST_F(ReadMatrixFileTest, ExampleFileInEveryLayout) {
  const std::initializer_list<std::string> example = {"    A  R  N  *", "A   4 -1 -2 -4", "R  -1  5  0 -4",
                                                      "N  -2  0  6 -4", "*  -4 -4 -4  1"};
  // Lines also ends the last line, so the cases below drop one character to lose a final LF and
  // two to lose a final CR LF.
  const std::string withLineFeeds = Lines(example);
  const std::string withCrLf = Lines(example, "\r\n");
  // The header has four columns, so a row is complete after four numbers wherever the line breaks
  // fall: "*" takes -4, -4, -4 and 1 from the next four lines, and N takes -2 0 from its own line
  // and 6 -4 from the next.
  const std::initializer_list<std::string> reordered = {"A R N *", "*",      "-4",   "-4",           "-4",
                                                        "1",       "N -2 0", "6 -4", "A 4 -1 -2 -4", "R -1 5 0 -4"};
  ExpectCases({
      {"final line break", withLineFeeds, kExampleEntries, true},
      {"no final line break", withLineFeeds.substr(0, withLineFeeds.size() - 1), kExampleEntries, true},
      {"blank lines after it", withLineFeeds + "\n\n   \n\t\n", kExampleEntries, true},
      {"CR LF line ends", withCrLf, kExampleEntries, true},
      {"CR LF without the final one", withCrLf.substr(0, withCrLf.size() - 2), kExampleEntries, true},
      {"rows in another order, numbers over lines", Lines(reordered), kExampleEntries, true},
      {"the same with CR LF line ends", Lines(reordered, "\r\n"), kExampleEntries, true},
  });
}

// The lines that the usual downloads of the published tables begin with.
const std::string kPublishedComments =
    "#  Matrix made by matblas from blosum62.iij\n"
    "#  * column uses minimum score\n"
    "#  BLOSUM Clustered Scoring Matrix in 1/2 Bit Units\n"
    "#  Blocks Database = /data/blocks_5.0/blocks.dat\n"
    "#  Cluster Percentage: >= 62\n"
    "#  Entropy =   0.6979, Expected =  -0.5209\n";

TEST_F(ReadMatrixFileTest, PublishedTablesReproduceTheBuiltinOnes) {
  for (const char* name : {"PAM40", "PAM120", "PAM250", "BLOSUM45", "BLOSUM62", "BLOSUM80"}) {
    SCOPED_TRACE(name);
    const std::string published = test::ReadBytes(std::string(MIREL_TEST_DATA_DIR) + "/matrices/" + name + ".txt");
    // Ends the whole test at the first table without content, before the comparisons below.
    ASSERT_FALSE(published.empty());
    std::string withCrLf;
    // Puts a CR before every LF, which gives CR LF line ends as long as the stored table has plain
    // LF ones.
    for (char c : published) withCrLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& bytes : {published, withCrLf, kPublishedComments + published}) {
      const Result result = Read(bytes);
      EXPECT_TRUE(result.valid);
      // The dereference relies on every name in the list being that of a builtin matrix.
      EXPECT_EQ(MatrixDifferences(result.matrix, *FindBuiltinMatrix(name)), "");
    }
  }
}

TEST_F(ReadMatrixFileTest, HeaderColumns) {
  // The header is examined for 127 characters at most. With A and 125 spaces, R is the 127th and a
  // column; with 126 spaces it is the 128th and becomes the first row symbol, so 5 goes to row R,
  // column A, and 6 is skipped as the rest of the line.
  ExpectCases({
      {"lower-case letters are ignored",
       "A a B\nA 1 2\nB 3 4\n",
       {{'A', 'A', 1}, {'A', 'B', 2}, {'B', 'A', 3}, {'B', 'B', 4}},
       true},
      {"J, O, U, digits and punctuation are ignored", "A J-O1U,R\nA 1 2\n", {{'A', 'A', 1}, {'A', 'R', 2}}, true},
      {"a repeated column takes the later number", "A R A\nA 1 2 3\n", {{'A', 'A', 3}, {'A', 'R', 2}}, true},
      {"the 127th character is still examined",
       std::string("A") + std::string(125, ' ') + "R\nR 5 6\n",
       {{'R', 'A', 5}, {'R', 'R', 6}},
       true},
      {"characters after the 127th begin the rows",
       std::string("A") + std::string(126, ' ') + "R 5 6\n",
       {{'R', 'A', 5}},
       true},
  });
}

// Such a header is most likely not the table's: the rows would set nothing.
TEST_F(ReadMatrixFileTest, HeaderWithoutColumns) {
  // The first line is the header even when blank. Without columns, the text is valid only if
  // nothing but white space follows, and the matrix is zero either way.
  ExpectCases({
      {"no symbol in the header, rows follow", "1 2 x\nA 1 2\n", {}, false},
      {"a blank first line, then the table", "\n A R\nA 1 2\nR 3 4\n", {}, false},
      {"a row that is no symbol", "12\nA 1\nb 2\n", {}, false},
      {"only white space follows", "1 2 x\n\n \t\r\n", {}, true},
      {"an empty header line alone", "\n", {}, true},
  });
}

// The common published layout begins with "#" lines that describe the table.
TEST_F(ReadMatrixFileTest, CommentLinesBeforeTheHeader) {
  const std::string table = "A R\nA 1 2\nR 3 4\n";
  const std::vector<MatrixEntryValue> entries = {{'A', 'A', 1}, {'A', 'R', 2}, {'R', 'A', 3}, {'R', 'R', 4}};
  // Only a "#" in the first column, before the header, makes a comment. In " # X" the leading
  // space makes the line a header with column X. After the header, "#" is taken as a row symbol,
  // and "note" is then a field without a number.
  ExpectCases({
      {"are skipped", "# made by hand\n#\n" + table, entries, true},
      {"with CR LF line ends", "# made by hand\r\n#\r\n" + table, entries, true},
      {"longer than 127 characters", "#" + std::string(300, 'A') + "\n" + table, entries, true},
      {"a file of comments only", "# one\n# two", {}, true},
      {"not at the start of a line: the header", " # X\nX 5\n", {{'X', 'X', 5}}, true},
      {"after a blank line: rows under a header without columns", "\n# note\n" + table, {}, false},
      {"after the header: a field without a number", "A R\n# note\nA 1 2\n", {}, false},
  });
}

TEST_F(ReadMatrixFileTest, AtMost27Columns) {
  // 24 distinct symbols, then K, L, M (columns 25 to 27), then N, which is ignored.
  const std::string header = "ABCDEFGHIKLMNPQRSTVWXYZ*KLMN";
  std::string row = "A";
  // Writes 28 numbers, one more than the columns that count. The last belongs to the ignored N and
  // is skipped with the rest of the line, so N keeps 13 from its first place.
  for (int value = 1; value <= 28; ++value) row.append(" ").append(std::to_string(value));
  const Result result = Read(header + "\n" + row + "\n");
  EXPECT_TRUE(result.valid);
  std::vector<MatrixEntryValue> expected;
  for (int k = 0; k < 24; ++k) expected.push_back({'A', header[static_cast<std::size_t>(k)], k + 1});
  // K, L and M stand at 9, 10 and 11 in the header and again at 24, 25 and 26, hence the 15. The
  // later number wins: K ends as 25, not 10.
  for (int k = 24; k < 27; ++k) expected[static_cast<std::size_t>(k - 15)].value = k + 1;  // K, L, M again
  EXPECT_EQ(MatrixDifferences(result.matrix, MatrixOf(expected)), "");
}

TEST_F(ReadMatrixFileTest, Numbers) {
  struct NumberCase {
    const char* row;  // after the row symbol A, under the header "A R"
    std::int32_t first;
    std::int32_t second;
  };
  // Prefixes choose the base, so 010 is 8, and 08 splits into 0 and 8 because 8 is no octal digit.
  // Values out of range stop at the 32-bit limits. A field takes at most 15 characters, sign and
  // prefix included: 1234567890123456 gives a capped number and then 6, and the minus sign with 14
  // zeros leaves 012, which is 10. The lowest value is written as a difference because 2147483648
  // does not fit a 32-bit int.
  const NumberCase cases[] = {
      {" 010 0x10", 8, 16},
      {" 0X1f 0xA", 31, 10},
      {" -7 +7", -7, 7},
      {" 0 -0", 0, 0},
      {" -0x10 +010", -16, 8},
      {" 08", 0, 8},
      {"-1-2", -1, -2},
      {" 7+3", 7, 3},
      {" 0x 5", 0, 5},
      {" 1\n\n 2", 1, 2},
      {"\t1\v2\f", 1, 2},
      {" 2147483647 -2147483648", 2147483647, -2147483647 - 1},
      {" 2147483648 -2147483649", 2147483647, -2147483647 - 1},
      {" 0xFFFFFFFF -0x80000001", 2147483647, -2147483647 - 1},
      {" 1234567890123456", 2147483647, 6},
      {" -00000000000000012", 0, 10},
      {" 0x000000000000012", 0, 12},
      {" 00000000000000077", 0, 77},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.row);
    // The row text follows A directly, so "-1-2" also shows that no blank is needed between the
    // symbol and its first number.
    const Result result = Read(std::string("A R\nA") + c.row + "\n");
    EXPECT_TRUE(result.valid);
    EXPECT_EQ(MatrixDifferences(result.matrix, MatrixOf({{'A', 'A', c.first}, {'A', 'R', c.second}})), "");
  }
}

TEST_F(ReadMatrixFileTest, RestOfTheLine) {
  // After a row's last number up to 127 characters are skipped, or fewer if the line ends. With
  // 128 dots the last one is read as an invalid row symbol, and the R after it is no number, so
  // reading ends before the 2 is stored.
  ExpectCases({
      {"words after the last number", "A\nA 1 and more words\nR 2\n", {{'A', 'A', 1}, {'R', 'A', 2}}, true},
      {"127 characters are skipped", "A\nA 1" + std::string(127, '.') + "R 2\n", {{'A', 'A', 1}, {'R', 'A', 2}}, true},
      {"the 128th is read as a row symbol", "A\nA 1" + std::string(128, '.') + "R 2\n", {{'A', 'A', 1}}, false},
      {"a line break within 127 characters ends the skip",
       "A\nA 1" + std::string(126, '.') + "\nR 2\n",
       {{'A', 'A', 1}, {'R', 'A', 2}},
       true},
  });
}

TEST_F(ReadMatrixFileTest, RowSymbols) {
  // An invalid symbol makes the result not valid but does not end the reading: its numbers are
  // still consumed, and later rows are still stored. In the third case "a 3 4" therefore
  // overwrites the 1 and 2 of row A.
  ExpectCases({
      {"rows in any order, a repeated row replaces",
       "A R\nR 1 2\nA 3 4\nR 5 6\n",
       {{'R', 'A', 5}, {'R', 'R', 6}, {'A', 'A', 3}, {'A', 'R', 4}},
       true},
      {"after blank lines, tabs and form feeds", "A\n\n\t\f\v\r\nR 1\n", {{'R', 'A', 1}}, true},
      {"an invalid symbol writes into the last valid row",
       "A R\nA 1 2\na 3 4\n",
       {{'A', 'A', 3}, {'A', 'R', 4}},
       false},
      {"J is no row symbol", "A\nA 1\nJ 2\n", {{'A', 'A', 2}}, false},
      {"an invalid symbol before any valid one stores nothing",
       "A R\nx 1 2\n5 6 7\nR 3 4\n",
       {{'R', 'A', 3}, {'R', 'R', 4}},
       false},
  });
}

TEST_F(ReadMatrixFileTest, EndOfTheFile) {
  // The text may end anywhere between fields, even within a row, and stay valid; entries not
  // reached remain 0 or keep an earlier row's number. In the last case the flag is false because
  // of the r, not because of the early end.
  ExpectCases({
      {"empty file", "", {}, true},
      {"header alone, no line break", "A R *", {}, true},
      {"only white space", "\n\n \r\n", {}, true},
      {"inside a row", "A R N\nA 1 2", {{'A', 'A', 1}, {'A', 'R', 2}}, true},
      {"right after a row symbol", "A R\nA 1 2\nR", {{'A', 'A', 1}, {'A', 'R', 2}}, true},
      {"inside a row after an invalid symbol", "A R\nA 1 2\nr 3", {{'A', 'A', 3}, {'A', 'R', 2}}, false},
  });
}

TEST_F(ReadMatrixFileTest, FieldWithoutAnIntegerEndsTheReading) {
  // Unlike an invalid row symbol, this stops everything, and only the numbers before it remain. A
  // row short of numbers runs into this too: the search for its second number goes on to the next
  // line and meets R.
  ExpectCases({
      {"a word", "A R\nA 1 x\nR 3 4\n", {{'A', 'A', 1}}, false},
      {"a comment line", "A R\nA 1 2\n# note\nR 3 4\n", {{'A', 'A', 1}, {'A', 'R', 2}}, false},
      {"a row short of numbers", "A R\nA 1\nR 3 4\n", {{'A', 'A', 1}}, false},
      {"a sign without digits", "A R\nA - 1\n", {}, false},
      {"a sign at the end of the file", "A\nA +", {}, false},
  });
}

TEST_F(ReadMatrixFileTest, PathsThatGiveNoFile) {
  const std::string missing = m_folder.Path("no-such-file.txt");
  for (const std::string& path : {missing, m_folder.Path(""), std::string()}) {
    SCOPED_TRACE("path '" + path + "'");
    const Result result = ReadPath(path);
    EXPECT_FALSE(result.valid);
    // The 77s from ReadPath must be gone, so the matrix is cleared even when there is nothing to
    // read.
    EXPECT_EQ(MatrixDifferences(result.matrix, ScoreMatrix{}), "");
  }
  EXPECT_FALSE(std::filesystem::exists(missing)) << "a missing file must not be created";
}

TEST_F(ReadMatrixFileTest, LeavesNoFileOpen) {
  const auto openFiles = [] {
    std::size_t count = 0;
    // The iterator's own descriptor on this folder is counted as well, but in every count alike,
    // so comparing two counts is sound.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
  };
  const std::size_t before = openFiles();
  // The texts leave the reader by different ways: a complete row, an invalid symbol, a field
  // without a number, and the end of the file right after a number.
  for (const std::string& bytes :
       {std::string("A\nA 1\n"), std::string("A\nx 1\n"), std::string("A\nA x\n"), std::string("A\nA 1")}) {
    Read(bytes);
    EXPECT_EQ(openFiles(), before) << bytes;
  }
  ReadPath(m_folder.Path(""));
  EXPECT_EQ(openFiles(), before) << "folder";
}

}  // namespace
}  // namespace mirel
