#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mirel::cli {

// One record of the input: a FASTA or FASTQ record, or the whole of a plain
// sequence text.
struct SequenceRecord {
  std::string name;         // first word of the header line; for plain text the file's name
  std::string_view header;  // the header line after ">" or "@", without the line break
  std::string_view text;    // the sequence lines, line breaks included (the analysis skips them)
};

struct SequenceInput {
  std::string displayName;  // the path, or "standard input"
  bool recordFile = false;  // FASTA or FASTQ rather than one plain text
  // The whole decompressed input, which the records point into; held apart so
  // that they still do when the input is moved.
  std::unique_ptr<const std::string> bytes;
  std::vector<SequenceRecord> records;
};

// The input cannot be read, cannot be decompressed or breaks the FASTQ layout.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads path ("-": standard input), decompressing gzip (BGZF included), and
// splits it into records. A first non-blank character ">" or "@" makes it a
// FASTA or FASTQ file, anything else one plain text, read byte for byte.
// A record with an empty header line is named "record" and its number.
SequenceInput ReadSequenceInput(const std::string& path);

}  // namespace mirel::cli
