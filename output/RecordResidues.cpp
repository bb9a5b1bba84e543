/*
 * Filters with the analysis's own IsSkippedCharacter, so that repeat regions can index the result
 * directly.
 */
#include "RecordResidues.h"

#include "mirel/Analysis.h"

namespace mirel {

std::string RecordResidues(std::string_view text) {
  std::string residues;
  residues.reserve(text.size());
  for (const char c : text)
    if (!IsSkippedCharacter(c)) residues.push_back(c);
  return residues;
}

}  // namespace mirel
