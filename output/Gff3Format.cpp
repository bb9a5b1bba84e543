/*
 * Writes one tab-separated feature line per non-empty repeat, below the version line that has to
 * open the output, so Begin must run before the first Record. The name and the consensus pass
 * through PercentEncode, since a raw tab, semicolon or equals sign in them would break up the
 * columns or attributes.
 */
#include "Gff3Format.h"

#include "PercentEncoding.h"
#include "RepeatFigures.h"

namespace mirel {

void Gff3Format::Begin(std::ostream& out) {
  out << "##gff-version 3\n";
  if (m_maxPeriod > 0) out << "# max_period=" << m_maxPeriod << '\n';
}

void Gff3Format::Record(std::ostream& out, const RecordResult& result) {
  const std::string seqid = PercentEncode(result.record.name, kGff3SeqidPunctuation);
  if (result.analysis.outcome == RunOutcome::Completed && result.analysis.length > 0)
    out << "##sequence-region " << seqid << " 1 " << result.analysis.length << '\n';
  // Counts only the repeats written: with an empty one between two others, the IDs still take the
  // numbers 1 and 2.
  std::size_t number = 0;
  for (const FoundRepeat& repeat : result.analysis.repeats) {
    if (repeat.IsEmpty()) continue;
    out << seqid << "\tmirel\ttandem_repeat\t" << FirstPosition(repeat) << '\t' << LastPosition(repeat) << '\t'
        << repeat.score << "\t.\t.\tID=" << RepeatIdentifier(result.record.name, ++number)
        << ";units=" << repeat.units.size() << ";mean_unit_length=" << Decimals(MeanUnitLength(repeat), 2)
        << ";period=" << repeat.period << ";copies=" << Decimals(repeat.Copies(), 1);
    // An attribute may not be empty.
    if (!repeat.consensus.empty()) out << ";consensus=" << PercentEncode(repeat.consensus, kGff3AttributePunctuation);
    out << ";identity=" << Decimals(repeat.identity, 1);
    if (m_evalues) out << ";evalue=" << EValueText(repeat.evalue);
    out << '\n';
  }
}

}  // namespace mirel
