// Any bytes as an input file of the mirel command: plain text, FASTA, FASTQ,
// gzip or BGZF. Reading either refuses the file with an input error or gives
// records that the file's bytes can hold; each record's text is then cut
// into segments, refusing or splitting at unscorable characters, and a short
// record goes through the record analysis too.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzScratchFile.h"
#include "RetryRefusedMemory.h"
#include "cli/SequenceReader.h"
#include "engine/RecordingSink.h"
#include "engine/analysis/RecordSegments.h"
#include "mirel/Analysis.h"

namespace mirel::fuzz {
namespace {

// Records up to this long are analysed as well, keeping a case short.
constexpr std::size_t kMaxAnalysedBytes = 256;

// Records hold no more than the input's bytes (unless it was compressed),
// headers one line, names one word; a FASTA or FASTQ record's text is whole
// lines, and a plain text is one record.
void CheckRecords(const cli::SequenceReader& reader, const std::vector<SequenceRecord>& records,
                  std::size_t inputBytes, bool compressed) {
  if (!reader.IsRecordFile()) FuzzCheck(records.size() == 1, "plain text is not one record");
  std::size_t held = 0;
  for (const SequenceRecord& record : records) {
    held += record.header.size() + record.text.size();
    FuzzCheck(record.header.find('\n') == std::string::npos, "line feed in a header");
    FuzzCheck(!record.name.empty() && record.name.find_first_of(" \t\r\n\f\v") == std::string::npos,
              "record name empty or with blanks: " + record.name);
    if (reader.IsRecordFile())
      FuzzCheck(record.text.empty() || record.text.back() == '\n', "a record's text is not whole lines");
  }
  if (!compressed) FuzzCheck(held <= inputBytes, "records hold more than the input");
}

// The residues of a single input text as the rules state them, one
// character at a time: digits and white space are skipped, the type's
// letters in either case become residues, anything else refuses the text.
std::optional<std::string> PlainNormalisation(std::string_view text, DataType type) {
  const std::string_view letters = type == DataType::Dna   ? "acgt"
                                   : type == DataType::Rna ? "acgu"
                                                           : "ABCDEFGHIKLMNPQRSTVWXYZ";
  std::string residues;
  for (char c : text) {
    if (std::string_view("0123456789 \t\n\r").find(c) != std::string_view::npos) continue;
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (letters.find(lower) != std::string_view::npos) residues += lower;
    else if (letters.find(upper) != std::string_view::npos) residues += upper;
    else return std::nullopt;
  }
  return residues;
}

// Segments hold residues, lie in record order without touching, and end
// within the record; refusing gives what the plain rules give.
void CheckSegments(std::string_view text, DataType type) {
  const RecordSegments refused = SegmentRecord(text, type, UnscorableTreatment::Refuse);
  const RecordSegments split = SegmentRecord(text, type, UnscorableTreatment::Split);
  const std::optional<std::string> residues = PlainNormalisation(text, type);
  FuzzCheck(refused.IsValid() == residues.has_value(), "refusing differs from the plain rules");
  if (residues) {
    FuzzCheck(refused.segments.size() == (residues->empty() ? 0u : 1u) && split.IsValid(),
              "valid text, other segments");
    FuzzCheck(residues->empty() || refused.segments[0].workSequence.Residues() == *residues,
              "segment differs from the plain rules");
    FuzzCheck(refused.length == static_cast<std::int64_t>(residues->size()), "length of a valid text");
  } else if (!split.IsValid()) {
    FuzzCheck(split.invalidInputMessage == refused.invalidInputMessage, "invalid-input messages differ");
  }
  if (!split.IsValid()) return;
  std::int64_t end = -1;
  for (const SequenceSegment& segment : split.segments) {
    FuzzCheck(segment.workSequence.ResidueCount() > 0, "empty segment");
    FuzzCheck(segment.offset > end, "segments out of order or touching");
    end = segment.offset + static_cast<std::int64_t>(segment.workSequence.ResidueCount());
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
    FuzzCheck(repeat.letters.size() == static_cast<std::size_t>(region.end - region.start), "region's letters");
    for (std::size_t k = 0; k < repeat.units.size(); ++k) {
      FuzzCheck(repeat.units[k].end >= repeat.units[k].start - 1, "unit of negative length");
      if (k > 0) FuzzCheck(repeat.units[k].start == repeat.units[k - 1].end + 1, "units not contiguous");
    }
  }
  return true;
}

// The fast engine's search for every repeat finds what searching every part
// afresh with the reference engine finds.
void CheckSameRepeats(const RecordAnalysis& fast, const RecordAnalysis& reference) {
  FuzzCheck(fast.outcome == reference.outcome && fast.repeats.size() == reference.repeats.size(),
            "every repeat: outcome or number of repeats differs from the reference");
  for (std::size_t k = 0; k < fast.repeats.size(); ++k)
    FuzzCheck(fast.repeats[k].region == reference.repeats[k].region && fast.repeats[k].score == reference.repeats[k].score &&
                  fast.repeats[k].units == reference.repeats[k].units,
              "every repeat: a repeat differs from the reference");
}

// Every region of the DNA reading, with and without a distance limit taken
// from the text's length, and the best of the protein reading.
bool AnalyseShortRecord(std::string_view text) {
  test::RecordingSink sink;
  AnalysisSettings dna;
  AnalysisSettings protein;
  protein.m_strDataType = "Protein";
  const RecordOptions every{true, 10, UnscorableTreatment::Split, static_cast<std::int32_t>(text.size() % 24)};
  const RecordAnalysis fast = AnalyseRecord(text, dna, every, sink);
  const RecordAnalysis reference = AnalyseRecord(text, dna, every, sink, {}, {EngineKind::Reference});
  if (fast.outcome == RunOutcome::OutOfMemory || reference.outcome == RunOutcome::OutOfMemory) return false;
  CheckSameRepeats(fast, reference);
  return CheckAnalysis(fast, 0) &&
         CheckAnalysis(AnalyseRecord(text, protein, {false, kDefaultMinScore, UnscorableTreatment::Split}, sink), 1);
}

}  // namespace
}  // namespace mirel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mirel;
  static fuzz::FuzzScratchFile file;
  std::vector<SequenceRecord> records;
  std::optional<cli::SequenceReader> reader;
  try {
    reader.emplace(file.Write(data, size));
    while (std::optional<SequenceRecord> record = reader->Next()) records.push_back(std::move(*record));
  } catch (const InputError&) {
    return 0;
  }
  fuzz::CheckRecords(*reader, records, size, size >= 2 && data[0] == 0x1f && data[1] == 0x8b);
  for (const SequenceRecord& record : records) {
    for (DataType type : kDataTypes) fuzz::CheckSegments(record.text, type);
    if (record.text.size() <= fuzz::kMaxAnalysedBytes)
      fuzz::RetryRefusedMemory([&] { return fuzz::AnalyseShortRecord(record.text); });
  }
  return 0;
}
