/*
 * Writes repeats as tab-separated rows under the header that Begin prints. Both methods put the
 * region's columns first, then with unit rows the unit's five, then the profile's. A column added
 * to one must be added to the other at the same place: there are 11, or 16 with unit rows, and one
 * more with E-values.
 */
#include "TsvFormat.h"

#include "RepeatFigures.h"

namespace mirel {

void TsvFormat::Begin(std::ostream& out) {
  out << "record\tstart\tend\tscore\tunits\tmean_unit_length";
  if (m_unitRows) out << "\tunit\tunit_start\tunit_end\tunit_length\tletters";
  out << "\tperiod\tcopies\tconsensus\tidentity\tmax_period" << (m_evalues ? "\tevalue\n" : "\n");
}

void TsvFormat::Record(std::ostream& out, const RecordResult& result) {
  for (const FoundRepeat& repeat : result.analysis.repeats) {
    // Skipped before MeanUnitLength reads the first and last unit.
    if (repeat.IsEmpty()) continue;
    const std::string regionColumns = result.record.name + '\t' + std::to_string(FirstPosition(repeat)) + '\t' +
                                std::to_string(LastPosition(repeat)) + '\t' + std::to_string(repeat.score) + '\t' +
                                std::to_string(repeat.units.size()) + '\t' + Decimals(MeanUnitLength(repeat), 2);
    const std::string profileColumns = std::to_string(repeat.period) + '\t' + Decimals(repeat.Copies(), 1) + '\t' +
                                       repeat.consensus + '\t' + Decimals(repeat.identity, 1) + '\t' +
                                       std::to_string(m_maxPeriod) +
                                       (m_evalues ? '\t' + EValueText(repeat.evalue) : std::string());
    if (!m_unitRows) {
      out << regionColumns << '\t' << profileColumns << '\n';
      continue;
    }
    // The region's and the profile's columns are built once and repeated for each unit, so that a
    // row can be read by itself.
    for (std::size_t k = 0; k < repeat.units.size(); ++k) {
      const PeriodicUnit& unit = repeat.units[k];
      out << regionColumns << '\t' << k + 1 << '\t' << unit.start << '\t' << unit.end << '\t' << unit.Length() << '\t'
          << repeat.UnitLetters(unit) << '\t' << profileColumns << '\n';
    }
  }
}

}  // namespace mirel
