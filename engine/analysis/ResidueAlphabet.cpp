/*
 * Sorts the bytes of sequence text into residues, skipped characters and rejected ones, by data
 * type. The tables are built at compile time from the letter lists and then only read, so a lookup
 * costs one array access and AlphabetOf can hand out references that stay valid. SegmentRecord
 * reads a record through such a table and asks IsSplitCharacter only about bytes the table
 * rejected. LikelyDataType uses no table: it judges the type from the letters alone.
 */
#include "ResidueAlphabet.h"

#include <cctype>

#include "mirel/Analysis.h"

namespace mirel {
namespace {

constexpr std::string_view kSkipped = "0123456789 \t\n\r";

struct Letters {
  std::string_view residues;  // in the form they take in a work sequence
  std::string_view message;
};

constexpr Letters kDna{
    "acgt",
    "INVALID INPUT DATA! \n"
    "For DNA sequences,\n a, t, c, g  or  A, T, C, G are acceptable characters! \n"
    " Numbers are also acceptable for notation."};
constexpr Letters kRna{
    "acgu",
    "INVALID INPUT DATA! \n"
    "For RNA sequences,\n a, u, c, g  or  A, U, C, G are acceptable characters! \n"
    " Numbers are also acceptable for notation."};
constexpr Letters kProtein{
    "ABCDEFGHIKLMNPQRSTVWXYZ",
    "INVALID INPUT DATA! \n"
    "For protein sequences, \n"
    " a, r, n, d, c, q, e, g, h, i, l, k, m, f, p, s, t, w, y, v, b, z, x or \n"
    " A, R, N, D, C, Q, E, G, H, I, L, K, M, F, P, S, T, W, Y, V, B, Z, X are acceptable characters! \n"
    " Numbers are also acceptable for notation."};

// Holds for ASCII letters only, where the two cases lie 32 apart: 'a' is 97 and 'A' is 65.
constexpr char OtherCase(char c) { return static_cast<char>(c >= 'a' ? c - 32 : c + 32); }

// Bytes 128 to 255 are rejected by every alphabet.
constexpr ResidueAlphabet MakeAlphabet(const Letters& letters) {
  // Value-initialisation sets each role to Rejected, the enumerator with value 0, so a byte that
  // neither loop below marks is refused.
  ResidueAlphabet alphabet{};
  for (char c : kSkipped) alphabet.role[static_cast<unsigned char>(c)] = ByteRole::Skipped;
  for (char residue : letters.residues) {
    for (char form : {residue, OtherCase(residue)}) {
      alphabet.role[static_cast<unsigned char>(form)] = ByteRole::Residue;
      // Both cases map to the listed form: 'A' becomes 'a' for DNA, while 'a' becomes 'A' for
      // protein.
      alphabet.residue[static_cast<unsigned char>(form)] = residue;
    }
  }
  alphabet.invalidInputMessage = letters.message;
  return alphabet;
}

constexpr ResidueAlphabet MakeEmptyAlphabet() {
  ResidueAlphabet alphabet{};
  alphabet.role.fill(ByteRole::Skipped);
  return alphabet;
}

constexpr ResidueAlphabet kDnaAlphabet = MakeAlphabet(kDna);
constexpr ResidueAlphabet kRnaAlphabet = MakeAlphabet(kRna);
constexpr ResidueAlphabet kProteinAlphabet = MakeAlphabet(kProtein);
constexpr ResidueAlphabet kEmptyAlphabet = MakeEmptyAlphabet();

}  // namespace

const ResidueAlphabet& AlphabetOf(std::optional<DataType> type) {
  if (!type) return kEmptyAlphabet;
  switch (*type) {
    case DataType::Dna: return kDnaAlphabet;
    case DataType::Rna: return kRnaAlphabet;
    case DataType::Protein: break;
  }
  return kProteinAlphabet;
}

// Every alphabet skips the same characters; a table rather than a search,
// since whole genomes are counted with it.
bool IsSkippedCharacter(char c) { return kDnaAlphabet.RoleOf(c) == ByteRole::Skipped; }

std::int64_t UnskippedCharacterCount(std::string_view text) {
  std::int64_t count = 0;
  for (char c : text) count += !IsSkippedCharacter(c);
  return count;
}

DataType LikelyDataType(std::string_view text) {
  std::int64_t letters = 0;
  std::int64_t nucleotides = 0;
  bool hasT = false;
  bool hasU = false;
  for (const char c : text) {
    if (std::isalpha(static_cast<unsigned char>(c)) == 0) continue;
    const auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ++letters;
    // Many amino acids share their letter with an ambiguity code, so only
    // the four nucleotides and N count.
    if (std::string_view("acgtun").find(lower) != std::string_view::npos) ++nucleotides;
    hasT = hasT || lower == 't';
    hasU = hasU || lower == 'u';
  }
  // Whole numbers keep the nine-tenths test exact: 9 nucleotides in 10 letters give 90 against 90
  // and pass, 8 in 9 give 80 against 81 and mean protein. Text without letters is protein too.
  if (letters == 0 || 10 * nucleotides < 9 * letters) return DataType::Protein;
  // U alone means RNA; T and U together, or neither, mean DNA.
  return hasU && !hasT ? DataType::Rna : DataType::Dna;
}

bool IsSplitCharacter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == '*';
}

}  // namespace mirel
