#include "RecordSegments.h"

#include "ResidueAlphabet.h"

namespace mirel {

RecordSegments SegmentRecord(std::string_view text, std::optional<DataType> type, UnscorableTreatment treatment) {
  const ResidueAlphabet& alphabet = AlphabetOf(type);
  RecordSegments result;
  SequenceSegment current;
  // A refused character ends the record, so its residues are one segment.
  if (treatment == UnscorableTreatment::Refuse) current.workSequence.Reserve(text.size());
  const auto closeSegment = [&] {
    if (current.workSequence.ResidueCount() > 0) result.segments.push_back(std::move(current));
    current = SequenceSegment{static_cast<std::int32_t>(result.length), WorkSequence()};
  };
  for (char c : text) {
    switch (alphabet.RoleOf(c)) {
      case ByteRole::Skipped:
        continue;
      case ByteRole::Residue:
        current.workSequence.Append(alphabet.ResidueOf(c));
        break;
      case ByteRole::Rejected:
        if (treatment == UnscorableTreatment::Split && IsSplitCharacter(c)) {
          ++result.length;
          closeSegment();
          continue;
        }
        RecordSegments refused;
        refused.invalidInputMessage = alphabet.invalidInputMessage;
        refused.refusedCharacter = c;
        refused.refusedPosition = result.length + 1;
        return refused;
    }
    ++result.length;
  }
  closeSegment();
  return result;
}

}  // namespace mirel
