#pragma once

#include "OutputFormat.h"

namespace mirel {

// How the masked records show their repeats.
enum class MaskKind {
  Soft,  // repeats in lower case, everything else in upper case
  Hard,  // every residue of a repeat replaced: N for nucleotides, X for protein
};

// The input records as FASTA with their repeats masked, as aligners and gene
// finders take them: every record (those not analysed unmasked) under its
// header line (for one plain text, its name), its characters that take
// positions 60 to a line, so that names and lengths are the input's.
class MaskedFasta final : public OutputFormat {
 public:
  MaskedFasta(MaskKind kind, bool nucleotide) : m_kind(kind), m_nucleotide(nucleotide) {}
  void Record(std::ostream& out, const RecordResult& result) override;

 private:
  MaskKind m_kind;
  bool m_nucleotide;
};

}  // namespace mirel
