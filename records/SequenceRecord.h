#pragma once

#include <stdexcept>
#include <string>

namespace mirel {

// One record of an input: a FASTA or FASTQ record, or the whole of a plain
// sequence text.
struct SequenceRecord {
  std::string name;    // first word of the header line; for plain text the input's name
  std::string header;  // the header line after ">" or "@", without the line break
  std::string text;    // the sequence lines, each ended by a line feed (the analysis skips them)
};

// The input cannot be read, cannot be decompressed or breaks the FASTQ layout.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace mirel
