#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorkSequence.h"
#include "mirel/Analysis.h"

namespace mirel {

// A stretch of a record's residues that holds no unscorable character.
struct SequenceSegment {
  std::int32_t offset = 0;  // record position just in front of the segment's first residue
  WorkSequence workSequence;
};

// A record's text as the analysis sees it. Record positions count residues
// and the unscorable characters split at, from 1; skipped characters count
// for nothing.
struct RecordSegments {
  std::vector<SequenceSegment> segments;  // in record order, none empty
  std::int64_t length = 0;                // record positions
  std::int64_t foreignCharacters = 0;     // cut at, not ambiguity codes
  std::string invalidInputMessage;        // set when the record is refused
  char refusedCharacter = '\0';           // the character that refused it
  std::int64_t refusedPosition = 0;       // and the record position it would have taken

  bool IsValid() const { return invalidInputMessage.empty(); }
};

// The normalisation of a record's text. Refuse: the first character that the
// data type does not accept refuses the record with that type's
// invalid-input message; otherwise the record is one segment (none when it
// holds no residue). Split: letters, "-", "." and "*" that the data type does
// not accept end a segment and take a record position; any other such
// character (a control character, other punctuation, a byte above 127) still
// refuses the record. Score: as Split, but a nucleotide type's ambiguity
// codes are residues (in lower case), but for runs of kCutNRun N or more.
// Without a data type every byte is skipped.
RecordSegments SegmentRecord(std::string_view text, std::optional<DataType> type, UnscorableTreatment treatment);

}  // namespace mirel
