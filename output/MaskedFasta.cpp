/*
 * Reduces each record's text to its residues, overwrites the stretches its repeats cover, and
 * writes the result in short lines under the header.
 */
#include "MaskedFasta.h"

#include <algorithm>
#include <cctype>

#include "RecordResidues.h"

namespace mirel {
namespace {

constexpr std::size_t kLineLength = 60;

// The character functions are undefined for negative values, so bytes go through unsigned char
// first.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

void MaskedFasta::Record(std::ostream& out, const RecordResult& result) {
  std::string residues = RecordResidues(result.record.text);
  // Without this, lower case already in the input would look like a masked repeat.
  if (m_kind == MaskKind::Soft) std::transform(residues.begin(), residues.end(), residues.begin(), Upper);
  const char hardMask = m_nucleotide ? 'N' : 'X';
  for (const FoundRepeat& repeat : result.analysis.repeats) {
    // The region counts from 0 and leaves out its end: start 2 and end 5 mask characters 2, 3 and
    // 4.
    const auto first = residues.begin() + repeat.region.start;
    const auto end = residues.begin() + repeat.region.end;
    if (m_kind == MaskKind::Soft)
      std::transform(first, end, first, Lower);
    else
      std::fill(first, end, hardMask);
  }
  out << '>' << result.Header() << '\n';
  for (std::size_t k = 0; k < residues.size(); k += kLineLength)
    out.write(residues.data() + k, static_cast<std::streamsize>(std::min(kLineLength, residues.size() - k))) << '\n';
}

}  // namespace mirel
