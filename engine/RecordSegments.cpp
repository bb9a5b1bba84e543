/*
 * Cuts a record's text into stretches that can be scored, remembering where each one lies in the
 * record. Each byte is classified through a table that is built once per data type by passing
 * single characters to NormaliseInput. The scan then extends the current segment, skips the byte,
 * closes the segment or refuses the record.
 */
#include "RecordSegments.h"

#include <array>
#include <cctype>

#include "NormaliseInput.h"

namespace mirel {
namespace {

// Skipped is the zero value, so bytes that ClassifyBytes leaves alone count as skipped.
enum class ByteClass : unsigned char { Skipped, Residue, Unscorable, Invalid };

struct ByteClasses {
  std::array<ByteClass, 256> kind{};
  std::array<char, 256> residue{};
  std::string invalidInputMessage;
};

bool IsSplitCharacter(unsigned char byte) {
  return std::isalpha(byte) != 0 || byte == '-' || byte == '.' || byte == '*';
}

// The classes come from the normalisation itself, one byte at a time, so a
// record is read by exactly the rules of a single input text.
ByteClasses ClassifyBytes(const std::string& dataType) {
  ByteClasses classes;
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<unsigned char>(code);
    const Normalisation single = NormaliseInput(std::string(1, static_cast<char>(byte)), dataType);
    if (!single.IsValid()) {
      classes.kind[byte] = IsSplitCharacter(byte) ? ByteClass::Unscorable : ByteClass::Invalid;
      classes.invalidInputMessage = single.invalidInputMessage;
    } else if (single.workSequence.size() == 2) {
      classes.kind[byte] = ByteClass::Residue;
      classes.residue[byte] = single.workSequence[1];
    }
  }
  return classes;
}

// Each table is built on the first call and then shared, as a build takes 256 normalisations.
const ByteClasses& ClassesFor(const std::string& dataType) {
  static const ByteClasses dna = ClassifyBytes("DNA");
  static const ByteClasses rna = ClassifyBytes("RNA");
  static const ByteClasses protein = ClassifyBytes("Protein");
  static const ByteClasses none = ClassifyBytes("");
  if (dataType == "DNA") return dna;
  if (dataType == "RNA") return rna;
  if (dataType == "Protein") return protein;
  return none;
}

}  // namespace

RecordSegments SegmentRecord(std::string_view text, const std::string& dataType, UnscorableTreatment treatment) {
  const ByteClasses& classes = ClassesFor(dataType);
  RecordSegments result;
  SequenceSegment current{0, "0"};
  const auto closeSegment = [&] {
    // A lone "0" holds no residue, so neighbouring split characters, or one at either end of the
    // text, leave no empty segment.
    if (current.workSequence.size() > 1) result.segments.push_back(std::move(current));
    // A fresh value is needed because the old one may have been moved from. The length must
    // already include the split character, since it becomes the next offset.
    current = SequenceSegment{static_cast<std::int32_t>(result.length), "0"};
  };
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (classes.kind[byte]) {
      case ByteClass::Skipped:
        // Goes on to the next character, past the length count at the end of the loop.
        continue;
      case ByteClass::Residue:
        current.workSequence.push_back(classes.residue[byte]);
        break;
      case ByteClass::Unscorable:
        if (treatment == UnscorableTreatment::Split) {
          // Counted before closing: "ACNGT" as DNA gives "0ac" at offset 0 and "0gt" at offset 3,
          // with length 5.
          ++result.length;
          closeSegment();
          continue;
        }
        [[fallthrough]];
      case ByteClass::Invalid:
        // A new result is returned, so segments gathered so far are discarded.
        return RecordSegments{{}, 0, classes.invalidInputMessage};
    }
    ++result.length;
  }
  // The last segment has no split character after it to close it.
  closeSegment();
  return result;
}

}  // namespace mirel
