// Any bytes as an input file of the mirel command: plain text, FASTA, FASTQ,
// gzip or BGZF. Reading either refuses the file with an input error or gives
// records that lie inside the file's bytes; each record's text is then cut
// into segments, refusing or splitting at unscorable characters, and a short
// record goes through the record analysis too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzScratchFile.h"
#include "RetryRefusedMemory.h"
#include "cli/SequenceInput.h"
#include "engine/NormaliseInput.h"
#include "engine/RecordAnalysis.h"
#include "engine/RecordSegments.h"
#include "engine/RecordingSink.h"

namespace mirel::fuzz {
namespace {

// Records up to this long are analysed as well, keeping a case short.
constexpr std::size_t kMaxAnalysedBytes = 256;

bool Inside(std::string_view part, const std::string& whole) {
  return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

void CheckRecords(const cli::SequenceInput& input) {
  FuzzCheck(input.bytes != nullptr, "no bytes");
  const std::string& bytes = *input.bytes;
  if (!input.recordFile)
    FuzzCheck(input.records.size() == 1 && input.records[0].text.data() == bytes.data() &&
                  input.records[0].text.size() == bytes.size(),
              "plain text is not one record of the whole input");
  const char* previousEnd = bytes.data();
  for (const cli::SequenceRecord& record : input.records) {
    FuzzCheck(Inside(record.header, bytes) && Inside(record.text, bytes), "record outside the input's bytes");
    FuzzCheck(record.header.find('\n') == std::string_view::npos, "line feed in a header");
    FuzzCheck(!record.name.empty() && record.name.find_first_of(" \t\r\n\f\v") == std::string::npos,
              "record name empty or with blanks: " + record.name);
    if (record.text.empty()) continue;
    FuzzCheck(record.text.data() >= previousEnd, "records out of order or overlapping");
    previousEnd = record.text.data() + record.text.size();
  }
}

// Segments hold residues, lie in record order without touching, and end
// within the record; refusing gives what a single input text gives.
void CheckSegments(std::string_view text, const std::string& dataType) {
  const RecordSegments refused = SegmentRecord(text, dataType, UnscorableTreatment::Refuse);
  const RecordSegments split = SegmentRecord(text, dataType, UnscorableTreatment::Split);
  const Normalisation normalised = NormaliseInput(text, dataType);
  FuzzCheck(refused.IsValid() == normalised.IsValid(), "refusing differs from normalising");
  if (refused.IsValid()) {
    const bool empty = normalised.workSequence == "0";
    FuzzCheck(refused.segments.size() == (empty ? 0u : 1u) && split.IsValid(), "valid text, other segments");
    FuzzCheck(empty || refused.segments[0].workSequence == normalised.workSequence, "segment differs from normalising");
    FuzzCheck(refused.length == static_cast<std::int64_t>(normalised.workSequence.size() - 1),
              "length of a valid text");
  } else {
    FuzzCheck(refused.invalidInputMessage == normalised.invalidInputMessage, "invalid-input message differs");
  }
  if (!split.IsValid()) return;
  std::int64_t end = -1;
  for (const SequenceSegment& segment : split.segments) {
    FuzzCheck(segment.workSequence.size() > 1 && segment.workSequence[0] == '0', "empty or unmarked segment");
    FuzzCheck(segment.offset > end, "segments out of order or touching");
    end = segment.offset + static_cast<std::int64_t>(segment.workSequence.size() - 1);
    FuzzCheck(end <= split.length, "segment beyond the record");
  }
}

// Repeats in order without overlap, inside the record; units contiguous.
// False when the analysis was refused its memory.
bool CheckAnalysis(const RecordAnalysis& analysis, std::size_t expectedRepeats) {
  if (analysis.outcome == RunOutcome::OutOfMemory) return false;
  if (analysis.outcome != RunOutcome::Completed) return true;
  if (expectedRepeats > 0) FuzzCheck(analysis.repeats.size() == expectedRepeats, "number of repeats");
  std::int64_t end = 0;
  for (const FoundRepeat& repeat : analysis.repeats) {
    const RepeatRegion region = repeat.region;
    FuzzCheck(region.start >= end && region.start <= region.end && region.end <= analysis.length,
              "repeat out of order, overlapping or outside the record");
    if (region.start < region.end) end = region.end;
    FuzzCheck(repeat.regionSequence.size() == static_cast<std::size_t>(region.end - region.start) + 1,
              "region sequence length");
    for (std::size_t k = 0; k < repeat.units.size(); ++k) {
      FuzzCheck(repeat.units[k].end >= repeat.units[k].start - 1, "unit of negative length");
      if (k > 0) FuzzCheck(repeat.units[k].start == repeat.units[k - 1].end + 1, "units not contiguous");
    }
  }
  return true;
}

// Every region of the DNA reading, and the best of the protein reading.
bool AnalyseShortRecord(std::string_view text) {
  test::RecordingSink sink;
  AnalysisSettings dna;
  AnalysisSettings protein;
  protein.m_strDataType = "Protein";
  return CheckAnalysis(AnalyseRecord(text, dna, {true, 10, UnscorableTreatment::Split}, sink), 0) &&
         CheckAnalysis(AnalyseRecord(text, protein, {false, kDefaultMinScore, UnscorableTreatment::Split}, sink), 1);
}

}  // namespace
}  // namespace mirel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mirel;
  static fuzz::FuzzScratchFile file;
  cli::SequenceInput input;
  try {
    input = cli::ReadSequenceInput(file.Write(data, size));
  } catch (const cli::InputError&) {
    return 0;
  }
  fuzz::CheckRecords(input);
  for (const cli::SequenceRecord& record : input.records) {
    for (const char* dataType : {"DNA", "RNA", "Protein"}) fuzz::CheckSegments(record.text, dataType);
    if (record.text.size() <= fuzz::kMaxAnalysedBytes)
      fuzz::RetryRefusedMemory([&] { return fuzz::AnalyseShortRecord(record.text); });
  }
  return 0;
}
