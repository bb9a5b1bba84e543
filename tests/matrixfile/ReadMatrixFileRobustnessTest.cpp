#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "MatrixExpectations.h"
#include "ReferenceMatrixReader.h"
#include "ScratchFolder.h"
#include "mirel/MatrixFile.h"

namespace mirel {
namespace {

// Bytes that matter to the format, as pieces to build inputs from: symbols
// and non-symbols, comment marks, digits and base prefixes, signs, every kind of white
// space, limit values, and runs that cross the 127-character line limits.
class InputMaker {
 public:
  explicit InputMaker(std::uint32_t seed) : m_random(seed) {}

  std::string Piece() {
    // clang-format off
    static const std::vector<std::string> pieces = {
        "A", "R", "N", "*", "B", "Z", "X", "J", "O", "U", "a", "x", "#", "# A R\n", "0", "7", "8", "9", "10",
        "0x", "0X", "0xFf", "010", "+", "-", " ", "  ", "\t", "\n", "\r\n", "\r", "\v", "\f", "-4", "12",
        "2147483648", "-2147483649", "123456789012345678", "0000000000000000009"};
    // clang-format on
    switch (Below(12)) {
      case 0:
        return std::string(1, static_cast<char>(Below(256)));
      case 1:
        return std::string(100 + Below(40), " .A1\t"[Below(5)]);
      default:
        return pieces[Below(static_cast<std::uint32_t>(pieces.size()))];
    }
  }

  std::string Random(std::size_t pieces) {
    std::string out;
    for (std::size_t k = 0; k < pieces; ++k) out += Piece();
    return out;
  }

  // A few replacements, insertions, deletions and repeats in a good file.
  std::string Mutated(std::string text) {
    for (std::uint32_t n = 1 + Below(6); n > 0 && !text.empty(); --n) {
      const std::size_t at = Below(static_cast<std::uint32_t>(text.size()));
      const std::size_t length = std::min<std::size_t>(1 + Below(20), text.size() - at);
      switch (Below(4)) {
        case 0:
          text.replace(at, 1, Piece());
          break;
        case 1:
          text.insert(at, Piece());
          break;
        case 2:
          text.erase(at, length);
          break;
        default:
          text.insert(at, text.substr(at, length));
          break;
      }
    }
    return text;
  }

  std::uint32_t Below(std::uint32_t bound) {
    return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(m_random);
  }

 private:
  std::mt19937 m_random;
};

std::string Escaped(const std::string& bytes) {
  std::string out;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && c != '\\') {
      out += c;
    } else {
      static const char kHex[] = "0123456789abcdef";
      out += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
    }
  }
  return out;
}

class ReadMatrixFileRobustnessTest : public testing::Test {
 protected:
  // The reader must end, write only inside the matrix (which sits alone on
  // the heap, so that the address sanitizer sees any step outside it), never
  // set a row or column that no symbol names, and agree with the reference.
  void ExpectSameAsReference(const std::string& bytes) {
    const std::string path = m_folder.Write("fuzz.txt", bytes);
    const auto matrix = std::make_unique<ScoreMatrix>();
    const bool valid = ReadMatrixFile(path, *matrix);
    const test::ReferenceResult expected = test::ReferenceReadMatrix(bytes);
    const std::string shown = bytes.size() < 2000 ? Escaped(bytes) : std::to_string(bytes.size()) + " bytes";
    EXPECT_EQ(valid, expected.valid) << shown;
    EXPECT_EQ(test::MatrixDifferences(*matrix, expected.matrix), "") << shown;
    for (char unused : {'J', 'O', 'U'})
      for (int k = 0; k < kSymbolCount; ++k) {
        EXPECT_EQ(MatrixEntry(*matrix, SymbolCode(unused), k), 0) << shown;
        EXPECT_EQ(MatrixEntry(*matrix, k, SymbolCode(unused)), 0) << shown;
      }
  }

  test::ScratchFolder m_folder;
};

TEST_F(ReadMatrixFileRobustnessTest, RandomInputs) {
  InputMaker maker(20240611);
  for (int n = 0; n < 3000 && !HasFailure(); ++n) ExpectSameAsReference(maker.Random(maker.Below(120)));
}

TEST_F(ReadMatrixFileRobustnessTest, MutatedGoodFiles) {
  const std::string example = "    A  R  N  *\nA   4 -1 -2 -4\nR  -1  5  0 -4\nN  -2  0  6 -4\n*  -4 -4 -4  1\n";
  const std::string published = test::ReadBytes(std::string(MIREL_TEST_DATA_DIR) + "/matrices/BLOSUM62.txt");
  const std::string commented = "# a table\n#\r\n" + example;
  const std::string* goodFiles[] = {&example, &published, &commented};
  InputMaker maker(7);
  for (int n = 0; n < 3000 && !HasFailure(); ++n) ExpectSameAsReference(maker.Mutated(*goodFiles[n % 3]));
}

// Inputs larger than the reader's buffer, and single fields far longer than
// any line or number limit.
TEST_F(ReadMatrixFileRobustnessTest, LargeInputs) {
  InputMaker maker(99);
  const std::string header = "ARNDCQEGHILKMFPSTWYVBZX*\n";
  for (const std::string& bytes : {
           maker.Random(400000),
           header + maker.Random(400000),
           std::string(3000000, 'A'),
           header + "A" + std::string(3000000, '7'),
           header + "A" + std::string(3000000, ' ') + "5",
           std::string(3000000, '\n'),
       }) {
    ExpectSameAsReference(bytes);
  }
}

}  // namespace
}  // namespace mirel
