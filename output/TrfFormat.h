#pragma once

#include "OutputFormat.h"

namespace mirel {

// The lines that trf writes with -h -ngs, so that tools which read trf read
// these: for each record with a repeat, "@" and its header line, then one
// line per repeat of 17 fields parted by blanks: start, end (1-based,
// inclusive), period, copies (one decimal), consensus size, percent matches,
// percent indels, score, the percentages of A, C, G and T (U counted as T,
// cut to whole numbers), the entropy in bits of the four among themselves
// (two decimals), the
// consensus, the repeat's letters, and up to 50 residues before and after
// it, all in upper case ("." for none). Mirel's meanings: period and
// consensus size are both the consensus's length, copies the length over
// it, matches and indels the columns of the letters' alignment with copies
// of the consensus (as the identity), and the score Mirel's own. Empty
// regions are left out; a repeat without a consensus has "." for it.
class TrfFormat final : public OutputFormat {
 public:
  void Record(std::ostream& out, const RecordResult& result) override;
};

}  // namespace mirel
