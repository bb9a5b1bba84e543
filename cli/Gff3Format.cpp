/*
 * Writes repeats as tab-separated GFF3 lines: Begin puts out the version line, which must come
 * first, and Record then adds a record's features. Names and consensus pass through Escape, so a
 * tab, semicolon or percent sign in them cannot break up a line.
 */
#include "Gff3Format.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "RepeatFigures.h"

namespace mirel::cli {
namespace {

// Percent-encodes every byte outside the characters that the column may hold.
std::string Escape(std::string_view text, std::string_view allowedPunctuation) {
  std::string escaped;
  for (char c : text) {
    // std::isalnum is undefined for negative char values, hence the cast. A space becomes %20.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 128 && (std::isalnum(byte) != 0 || allowedPunctuation.find(c) != std::string_view::npos)) {
      escaped += c;
    } else {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", byte);
      escaped += code;
    }
  }
  return escaped;
}

// The slash is allowed in attributes only: a/b becomes a%2Fb as a seqid.
constexpr std::string_view kSeqidPunctuation = ".:^*$@!+_?-|";
constexpr std::string_view kAttributePunctuation = ".:^*$@!+_?-|/()[]{}~'\"#<>";

}  // namespace

void Gff3Format::Begin(std::ostream& out) {
  out << "##gff-version 3\n";
  if (m_maxPeriod > 0) out << "# max_period=" << m_maxPeriod << '\n';
}

void Gff3Format::Record(std::ostream& out, const RecordResult& result) {
  const std::string seqid = Escape(result.record.name, kSeqidPunctuation);
  const std::string idPrefix = Escape(result.record.name, kAttributePunctuation) + "_repeat";
  if (result.analysis.outcome == RunOutcome::Completed && result.analysis.length > 0)
    out << "##sequence-region " << seqid << " 1 " << result.analysis.length << '\n';
  std::size_t number = 0;
  for (const FoundRepeat& repeat : result.analysis.repeats) {
    // Skipped before number is raised, so IDs run from 1 without gaps: if the first repeat is
    // empty, the second gets _repeat1.
    if (repeat.IsEmpty()) continue;
    out << seqid << "\tmirel\ttandem_repeat\t" << FirstPosition(repeat) << '\t' << LastPosition(repeat) << '\t'
        << repeat.score << "\t.\t.\tID=" << idPrefix << ++number << ";units=" << repeat.units.size()
        << ";mean_unit_length=" << Decimals(MeanUnitLength(repeat), 2) << ";period=" << repeat.period
        << ";copies=" << Decimals(repeat.Copies(), 1);
    // An attribute may not be empty.
    if (!repeat.consensus.empty()) out << ";consensus=" << Escape(repeat.consensus, kAttributePunctuation);
    out << ";identity=" << Decimals(repeat.identity, 1) << '\n';
  }
}

}  // namespace mirel::cli
