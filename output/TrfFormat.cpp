/*
 * Writes one line per non-empty repeat in trf's layout, below a header line for the record. Field
 * prepares the columns of letters, and WriteComposition the percentages and the entropy. The
 * flanks are cut from the record's residues by the region's bounds: start is the number of
 * residues before the repeat, and end is the index of the first one after it.
 */
#include "TrfFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "RecordResidues.h"
#include "RepeatFigures.h"

namespace mirel {
namespace {

constexpr std::int32_t kFlankLength = 50;

// Letters in upper case as trf writes them, "." for none.
std::string Field(std::string_view letters) {
  if (letters.empty()) return ".";
  std::string field(letters);
  // toupper is defined only for unsigned char values and EOF, so a negative char must be cast
  // first.
  for (char& c : field) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return field;
}

// Counts of A, C, G and T in any case, U counted as T.
std::array<std::int64_t, 4> Nucleotides(std::string_view letters) {
  std::array<std::int64_t, 4> counts{};
  for (const char c : letters) {
    switch (c) {
      case 'A': case 'a': ++counts[0]; break;
      case 'C': case 'c': ++counts[1]; break;
      case 'G': case 'g': ++counts[2]; break;
      case 'T': case 't': case 'U': case 'u': ++counts[3]; break;
      default: break;
    }
  }
  return counts;
}

void WriteComposition(std::ostream& out, std::string_view letters) {
  const std::array<std::int64_t, 4> counts = Nucleotides(letters);
  std::int64_t nucleotides = 0;
  for (const std::int64_t count : counts) {
    // letters must not be empty, as its size is the divisor. Other letters count in that size:
    // "ACNN" gives 25 25 0 0, while its entropy, taken over A and C alone, is 1.00.
    out << count * 100 / static_cast<std::int64_t>(letters.size()) << ' ';
    nucleotides += count;
  }
  // trf cuts the percentages but takes the entropy from the counts; here of
  // the four among themselves, so that other letters do not lower it.
  double entropy = 0;
  for (const std::int64_t count : counts) {
    const double share = static_cast<double>(count) / static_cast<double>(nucleotides);
    // The check leaves out log2(0), and also the 0 / 0 share when there is no nucleotide at all,
    // so "NN" has an entropy of 0.00.
    if (count > 0) entropy -= share * std::log2(share);
  }
  out << Decimals(entropy, 2);
}

}  // namespace

void TrfFormat::Record(std::ostream& out, const RecordResult& result) {
  const std::vector<FoundRepeat>& repeats = result.analysis.repeats;
  // This holds for a record without repeats too, so no header line is written without a repeat
  // below it.
  if (std::all_of(repeats.begin(), repeats.end(), [](const FoundRepeat& repeat) { return repeat.IsEmpty(); })) return;
  out << '@' << result.Header() << '\n';
  const std::string residues = RecordResidues(result.record.text);
  const std::string_view all = residues;
  for (const FoundRepeat& repeat : repeats) {
    if (repeat.IsEmpty()) continue;
    // A region that starts at 30 gets the 30 residues before it, one that starts at 200 the 50
    // from index 150 on.
    const std::int32_t before = std::max(0, repeat.region.start - kFlankLength);
    const auto end = static_cast<std::size_t>(repeat.region.end);
    out << FirstPosition(repeat) << ' ' << LastPosition(repeat) << ' ' << repeat.period << ' '
        << Decimals(repeat.Copies(), 1) << ' ' << repeat.period << ' ' << std::llround(repeat.identity) << ' '
        << std::llround(repeat.indels) << ' ' << repeat.score << ' ';
    WriteComposition(out, repeat.letters);
    out << ' ' << Field(repeat.consensus) << ' ' << Field(repeat.letters) << ' '
        << Field(all.substr(static_cast<std::size_t>(before), static_cast<std::size_t>(repeat.region.start - before)))
        << ' ' << Field(all.substr(std::min(end, all.size()), kFlankLength)) << '\n';
  }
}

}  // namespace mirel
