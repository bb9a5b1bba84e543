/*
 * Turns the outcome of a record's analysis into the text for standard error and into an exit code.
 * RecordMessage chooses by outcome among the helpers above it, each of which returns whole lines
 * ending in a line feed, or nothing when there is nothing to say. RecordPlace supplies the name
 * that the messages start from.
 */
#include "RecordMessages.h"

#include <cstdio>
#include <string_view>

#include "CommandLine.h"
#include "TerminalText.h"

namespace mirel::cli {
namespace {

constexpr std::string_view kBlank = " \t\r\n\f\v";

// Where the analysis refused the record, and what would have let it through.
std::string RefusedCharacterLine(const std::string& where, const RecordResult& result) {
  // The character is passed as a view of length 1, since it has no terminator after it;
  // TerminalText then makes it fit to print.
  const RecordAnalysis& analysis = result.analysis;
  std::string line = "mirel: " + where + ": position " + std::to_string(analysis.invalidPosition) + " holds '" +
                     TerminalText(std::string_view(&analysis.invalidCharacter, 1)) + "'";
  // A letter, gap or stop refused is one that splitting would have cut at.
  if (IsSplitCharacter(analysis.invalidCharacter))
    line += std::string("; --on-invalid split would cut the ") + (result.inRecordFile ? "record" : "sequence") +
            " there and analyse the pieces";
  return line + "\n";
}

// An empty text counts as blank too, since the search finds nothing in it. Only a plain text is
// called empty; a record in a record file is said to hold no residue even when it is blank.
std::string NoResidue(const std::string& where, const RecordResult& result) {
  const bool blank = result.record.text.find_first_not_of(kBlank) == std::string::npos;
  return "mirel: " + where + (blank && !result.inRecordFile ? " is empty\n" : " holds no residue\n");
}

// A bufferBytesNeeded of 0 means that no size was recorded, so the limit is not blamed and the
// plain message is used.
std::string OutOfMemory(const std::string& where, const RecordAnalysis& analysis) {
  if (analysis.bufferBytesNeeded == 0) return "mirel: " + where + ": Out of memory.\n";
  return "mirel: " + where + ": --max-buffer limit reached: a working buffer of " +
         std::to_string(analysis.bufferBytesNeeded) + " bytes is needed, the limit is " +
         std::to_string(analysis.bufferLimitBytes) + " bytes\n";
}

// A record that the data type mostly does not fit: cut at many places.
std::string ForeignCharacters(const std::string& where, const RecordResult& result, DataType type) {
  const RecordAnalysis& analysis = result.analysis;
  // Whole-number form of "at most 1 %": 20 of 2000 gives 2000 <= 2000 and says nothing, while 30
  // of 2000 gives 3000 and goes on to report 1.5 %. A length of 0 with no foreign characters also
  // returns here, before the division below.
  if (100 * analysis.foreignCharacters <= analysis.length) return {};
  char share[32];
  std::snprintf(share, sizeof share, "%.1f", 100.0 * static_cast<double>(analysis.foreignCharacters) /
                                                 static_cast<double>(analysis.length));
  std::string line = "mirel: " + where + ": " + std::to_string(analysis.foreignCharacters) + " of " +
                     std::to_string(analysis.length) + " positions (" + share + " %) hold characters that " +
                     std::string(DataTypeName(type)) + " does not accept, and the " +
                     (result.inRecordFile ? "record" : "sequence") + " was cut there";
  // The hint is left out when the letters suggest the type already in use, as naming it again
  // would help nobody.
  const DataType likely = LikelyDataType(result.record.text);
  if (likely != type) line += "; its letters look like " + std::string(DataTypeName(likely)) + " (--type " +
                              std::string(DataTypeName(likely)) + ")";
  return line + "\n";
}

}  // namespace

// The number is printed as given, so the caller decides where counting starts. It and the name are
// dropped for a plain text, whose file name is enough.
std::string RecordPlace(const SequenceReader& input, std::size_t number, const std::string& name) {
  const std::string file = TerminalText(input.DisplayName());
  if (!input.IsRecordFile()) return file;
  return file + ": record " + std::to_string(number) + " (" + TerminalText(name) + ")";
}

std::string RecordMessage(const SequenceReader& input, const RecordResult& result, DataType type) {
  return RecordMessage(RecordPlace(input, result.number, result.record.name), result, type);
}

// A completed record can still yield a warning, so a message that is not empty does not mean the
// record failed; RecordExitCode tells that.
std::string RecordMessage(const std::string& where, const RecordResult& result, DataType type) {
  const RecordAnalysis& analysis = result.analysis;
  switch (analysis.outcome) {
    case RunOutcome::Completed:
      return ForeignCharacters(where, result, type);
    case RunOutcome::InvalidInput:
      // A plain text's message is the data type's, first and unchanged.
      return (result.inRecordFile ? "mirel: " + where + " refused:\n" : std::string()) +
             analysis.invalidInputMessage + "\n" + RefusedCharacterLine(where, result);
    case RunOutcome::EmptySequence:
      return NoResidue(where, result);
    case RunOutcome::OutOfMemory:
      return OutOfMemory(where, analysis);
    case RunOutcome::Cancelled:
      return "mirel: " + where + ": the analysis was cancelled\n";
  }
  // The switch has no default, which lets a compiler point out an outcome added without a case.
  // This line is reached only by a value that has none.
  return {};
}

// Cancelled and empty records share the code of refused ones; running out of memory has its own. A
// completed record counts as reported even when RecordMessage warns about its characters.
int RecordExitCode(const RecordAnalysis& analysis) {
  switch (analysis.outcome) {
    case RunOutcome::Completed:
      return kExitReported;
    case RunOutcome::InvalidInput:
    case RunOutcome::EmptySequence:
    case RunOutcome::Cancelled:
      return kExitRefused;
    case RunOutcome::OutOfMemory:
      return kExitOutOfMemory;
  }
  // An outcome without a case counts as refused, so that it cannot pass for success.
  return kExitRefused;
}

}  // namespace mirel::cli
