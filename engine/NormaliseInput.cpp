/*
 * Turns input text into a work sequence by looking up each byte in a 256-entry table. One table
 * per data type is built at compile time from its alphabet, and the data type's name picks the
 * table and the message that goes with it. A single loop then serves DNA, RNA and protein, and
 * stops at the first byte its table rejects.
 */
#include "NormaliseInput.h"

#include <array>

namespace mirel {
namespace {

// Reject must stay first: a value-initialised table holds zeros, so each byte that MakeByteTable
// does not enter is rejected.
enum class Treatment : unsigned char { Reject, Skip, Append };

struct Alphabet {
  std::string_view residues;  // in the form they take in the work sequence
  std::string_view message;
};

constexpr Alphabet kDna{
    "acgt",
    "INVALID INPUT DATA! \n"
    "For DNA sequences,\n a, t, c, g  or  A, T, C, G are acceptable characters! \n"
    " Numbers are also acceptable for notation."};
constexpr Alphabet kRna{
    "acgu",
    "INVALID INPUT DATA! \n"
    "For RNA sequences,\n a, u, c, g  or  A, U, C, G are acceptable characters! \n"
    " Numbers are also acceptable for notation."};
constexpr Alphabet kProtein{
    "ABCDEFGHIKLMNPQRSTVWXYZ",
    "INVALID INPUT DATA! \n"
    "For protein sequences, \n"
    " a, r, n, d, c, q, e, g, h, i, l, k, m, f, p, s, t, w, y, v, b, z, x or \n"
    " A, R, N, D, C, Q, E, G, H, I, L, K, M, F, P, S, T, W, Y, V, B, Z, X are acceptable characters! \n"
    " Numbers are also acceptable for notation."};

constexpr std::string_view kSkipped = "0123456789 \t\n\r";

// Valid for ASCII letters only, whose two cases lie 32 apart: 'a' (97) gives 'A' (65) and the
// reverse.
constexpr char OtherCase(char c) { return static_cast<char>(c >= 'a' ? c - 32 : c + 32); }

// What each byte becomes: appended in the residue's case, skipped, or
// rejected. Bytes 128 to 255 are rejected by every alphabet.
struct ByteTable {
  std::array<Treatment, 256> treatment{};
  std::array<char, 256> residue{};
};

constexpr ByteTable MakeByteTable(const Alphabet& alphabet) {
  ByteTable table{};
  for (char c : kSkipped) table.treatment[static_cast<unsigned char>(c)] = Treatment::Skip;
  for (char residue : alphabet.residues) {
    // Both cases lead to the form used in the alphabet, so 'G' and 'g' become 'g' for DNA and 'G'
    // for protein.
    for (char form : {residue, OtherCase(residue)}) {
      table.treatment[static_cast<unsigned char>(form)] = Treatment::Append;
      table.residue[static_cast<unsigned char>(form)] = residue;
    }
  }
  return table;
}

constexpr ByteTable kDnaTable = MakeByteTable(kDna);
constexpr ByteTable kRnaTable = MakeByteTable(kRna);
constexpr ByteTable kProteinTable = MakeByteTable(kProtein);

Normalisation Normalise(std::string_view input, const ByteTable& table, std::string_view message) {
  Normalisation result;
  // Room for the leading '0' and every input byte, so the loop never has to reallocate.
  result.workSequence.reserve(input.size() + 1);
  result.workSequence.push_back('0');
  for (char c : input) {
    // char may be signed; without the cast a byte above 127 would become a negative index.
    const auto byte = static_cast<unsigned char>(c);
    switch (table.treatment[byte]) {
      case Treatment::Append:
        result.workSequence.push_back(table.residue[byte]);
        break;
      case Treatment::Skip:
        break;
      case Treatment::Reject:
        // No partial result is kept: "ac!g" returns an empty work sequence, without even the
        // leading '0'.
        result.workSequence.clear();
        result.invalidInputMessage = message;
        return result;
    }
  }
  return result;
}

}  // namespace

Normalisation NormaliseInput(std::string_view input, const std::string& dataType) {
  if (dataType == "DNA") return Normalise(input, kDnaTable, kDna.message);
  if (dataType == "RNA") return Normalise(input, kRnaTable, kRna.message);
  if (dataType == "Protein") return Normalise(input, kProteinTable, kProtein.message);
  return Normalisation{"0", {}};
}

}  // namespace mirel
