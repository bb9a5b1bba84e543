#pragma once

#include <string>
#include <string_view>

namespace mirel {

// The input text as the analysis sees it. A work sequence is "0" followed by
// the residues, so that residue positions count from 1: lower-case letters
// for DNA and RNA, upper-case letters for protein.
struct Normalisation {
  std::string workSequence;
  std::string invalidInputMessage;  // set at the first character not accepted

  bool IsValid() const { return invalidInputMessage.empty(); }
};

// Digits and white space are skipped; any other character that the data type
// does not accept stops the scan with that type's message. A data type other
// than "DNA", "RNA" or "Protein" accepts nothing and rejects nothing.
Normalisation NormaliseInput(std::string_view input, const std::string& dataType);

}  // namespace mirel
