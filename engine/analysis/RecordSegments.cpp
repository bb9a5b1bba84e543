#include "RecordSegments.h"

#include "ResidueAlphabet.h"

namespace mirel {
namespace {

char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

}  // namespace

std::string_view UnscorableTreatmentName(UnscorableTreatment treatment) {
  switch (treatment) {
    case UnscorableTreatment::Refuse: return "refuse";
    case UnscorableTreatment::Split: return "split";
    case UnscorableTreatment::Score: break;
  }
  return "score";
}

RecordSegments SegmentRecord(std::string_view text, std::optional<DataType> type, UnscorableTreatment treatment) {
  const ResidueAlphabet& alphabet = AlphabetOf(type);
  const bool scoresAmbiguity = treatment == UnscorableTreatment::Score && type && IsNucleotide(*type);
  RecordSegments result;
  SequenceSegment current;
  // Most records are one segment, or one long one and a few short: the
  // first segment to take residues is given room for the rest of the text
  // at once (a genome's would otherwise be copied as it grows), and gives
  // back what it leaves unused.
  bool roomGiven = false;
  const auto closeSegment = [&] {
    current.workSequence.ReleaseSpareRoom();
    if (current.workSequence.ResidueCount() > 0) result.segments.push_back(std::move(current));
    current = SequenceSegment{static_cast<std::int32_t>(result.length), WorkSequence()};
  };
  // A run of N is scored or cut once its length is known.
  std::int64_t pendingN = 0;
  const auto endNRun = [&] {
    if (pendingN >= kCutNRun) {
      result.length += pendingN;
      closeSegment();
    } else {
      for (; pendingN > 0; --pendingN, ++result.length) current.workSequence.Append('n');
    }
    pendingN = 0;
  };
  for (std::size_t at = 0; at < text.size();) {
    // Runs of residues, nearly all of a record, go in at once.
    std::size_t runEnd = at;
    while (runEnd < text.size() && alphabet.RoleOf(text[runEnd]) == ByteRole::Residue) ++runEnd;
    if (runEnd > at) {
      endNRun();
      if (!roomGiven) current.workSequence.Reserve(text.size() - at);
      roomGiven = true;
      current.workSequence.Append(text.substr(at, runEnd - at), alphabet.residue);
      result.length += static_cast<std::int64_t>(runEnd - at);
      at = runEnd;
      continue;
    }
    const char c = text[at++];
    const ByteRole role = alphabet.RoleOf(c);
    if (role == ByteRole::Skipped) continue;
    if (scoresAmbiguity && LowerCase(c) == 'n') {
      ++pendingN;
      continue;
    }
    endNRun();
    if (scoresAmbiguity && IsNucleotideAmbiguityCode(c)) {
      current.workSequence.Append(LowerCase(c));
    } else if (treatment != UnscorableTreatment::Refuse && IsSplitCharacter(c)) {
      if (!(type && IsNucleotide(*type) && IsNucleotideAmbiguityCode(c))) ++result.foreignCharacters;
      ++result.length;
      closeSegment();
      continue;
    } else {
      RecordSegments refused;
      refused.invalidInputMessage = alphabet.invalidInputMessage;
      refused.refusedCharacter = c;
      refused.refusedPosition = result.length + 1;
      return refused;
    }
    ++result.length;
  }
  endNRun();
  closeSegment();
  return result;
}

}  // namespace mirel
