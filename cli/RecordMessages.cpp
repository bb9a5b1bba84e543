#include "RecordMessages.h"

namespace mirel::cli {

std::string RecordMessage(const SequenceReader& input, const RecordResult& result) {
  const RecordAnalysis& analysis = result.analysis;
  const std::string record = result.inRecordFile ? "mirel: " + input.DisplayName() + ": record " +
                                                    std::to_string(result.number) + " (" + result.record.name + ")"
                                              : std::string();
  switch (analysis.outcome) {
    case RunOutcome::Completed:
      return {};
    case RunOutcome::InvalidInput:
      return (result.inRecordFile ? record + " refused:\n" : std::string()) + analysis.invalidInputMessage + "\n";
    case RunOutcome::EmptySequence:
      return result.inRecordFile ? record + " holds no residue\n" : "mirel: the input holds no residue\n";
    case RunOutcome::OutOfMemory:
      return (result.inRecordFile ? record + ": " : std::string()) + "Out of memory.\n";
  }
  return {};
}

int RecordExitCode(const RecordAnalysis& analysis) {
  switch (analysis.outcome) {
    case RunOutcome::Completed:
      return kExitReported;
    case RunOutcome::InvalidInput:
    case RunOutcome::EmptySequence:
      return kExitRefused;
    case RunOutcome::OutOfMemory:
      return kExitOutOfMemory;
  }
  return kExitRefused;
}

}  // namespace mirel::cli
