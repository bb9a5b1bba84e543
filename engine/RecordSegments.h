#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirel {

// What becomes of a character that a record may hold but the data type does
// not accept: an ambiguity code such as N, a gap "-" or ".", a stop "*".
enum class UnscorableTreatment { Refuse, Split };

// A stretch of a record's residues that holds no unscorable character.
struct SequenceSegment {
  std::int32_t offset = 0;   // record position just in front of the segment's first residue
  std::string workSequence;  // "0" followed by the residues
};

// A record's text as the analysis sees it. Record positions count residues
// and the unscorable characters split at, from 1; digits and white space are
// skipped and count for nothing, as in a single input text.
struct RecordSegments {
  std::vector<SequenceSegment> segments;  // in record order, none empty
  std::int64_t length = 0;                // record positions
  std::string invalidInputMessage;        // set when the record is refused

  bool IsValid() const { return invalidInputMessage.empty(); }
};

// Refuse: the first character that the data type does not accept refuses the
// record with that type's invalid-input message, exactly as for a single input
// text. Split: letters, "-", "." and "*" that the data type does not accept
// end a segment and take a record position; any other such character (a
// control character, other punctuation, a byte above 127) still refuses it.
RecordSegments SegmentRecord(std::string_view text, const std::string& dataType, UnscorableTreatment treatment);

}  // namespace mirel
