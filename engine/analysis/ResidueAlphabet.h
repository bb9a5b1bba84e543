#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "mirel/Settings.h"

namespace mirel {

// What a byte of sequence text is to a data type: a residue, a skipped
// character (a digit or white space), or a character the type does not accept.
enum class ByteRole : unsigned char { Rejected, Skipped, Residue };

struct ResidueAlphabet {
  std::array<ByteRole, 256> role{};
  std::array<char, 256> residue{};  // the residue's form: lower case for nucleotides, upper case for protein
  std::string_view invalidInputMessage;

  ByteRole RoleOf(char c) const { return role[static_cast<unsigned char>(c)]; }
};

// The alphabet of a data type. Without one nothing is accepted and nothing
// rejected: every byte is skipped.
const ResidueAlphabet& AlphabetOf(std::optional<DataType> type);

}  // namespace mirel
