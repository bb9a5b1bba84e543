/*
 * Streams one JSON document in pieces: Begin writes the settings object without its closing brace
 * and opens an array in it, each Record adds one element, and End closes both. The output parses
 * only when the calls come in that order, with Begin and End once each. The JSON of one record at
 * a time is built in memory. m_first is not set back, so an instance serves for one document.
 */
#include "JsonFormat.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "RepeatFigures.h"

namespace mirel {
namespace {

using nlohmann::ordered_json;

// Headers are bytes, not always UTF-8: invalid sequences become U+FFFD
// rather than stopping the output.
std::string Dump(const ordered_json& value) {
  // An indent of -1 gives compact text, and line breaks inside strings are escaped, so a record
  // cannot spread over several lines.
  return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

const char* OutcomeName(RunOutcome outcome) {
  switch (outcome) {
    case RunOutcome::Completed:
      return "completed";
    case RunOutcome::InvalidInput:
      return "invalid_input";
    case RunOutcome::EmptySequence:
      return "empty_sequence";
    case RunOutcome::OutOfMemory:
      return "out_of_memory";
    case RunOutcome::Cancelled:
      return "cancelled";
  }
  // Reached only by a value outside the cases above; without a default label, compilers can still
  // warn of an enumerator left out.
  return "unknown";
}

ordered_json Settings(const AnalysisSettings& s, const RecordOptions& record, const RepeatFilter& filter) {
  ordered_json settings{{"type", s.m_strDataType}, {"granularity", s.m_nGranularity}};
  if (s.IsNucleotide()) {
    settings["match"] = s.m_nMatch;
    settings["mismatch"] = s.m_nMismatch;
    settings["indel"] = s.m_nIndel;
  } else {
    settings["matrix"] = s.m_strMatrixName;
  }
  settings["all"] = record.allRegions;
  // Without --all there is no minimum unless one was asked for.
  if (record.allRegions || record.minBestScore != RecordOptions{}.minBestScore)
    settings["min_score"] = record.minScore;
  else
    settings["min_score"] = nullptr;
  settings["on_invalid"] = UnscorableTreatmentName(record.unscorable);
  settings["max_period"] = record.maxPeriod;
  if (filter.Asks()) {
    settings["min_period"] = filter.minPeriod;
    settings["min_copies"] = filter.minCopies;
    settings["min_identity"] = filter.minIdentity;
    // JSON has no infinity: null asks nothing.
    if (filter.maxEValue < kNoLargest)
      settings["max_evalue"] = filter.maxEValue;
    else
      settings["max_evalue"] = nullptr;
  }
  return settings;
}

ordered_json Repeat(const FoundRepeat& repeat, bool withEValue) {
  ordered_json units = ordered_json::array();
  for (std::size_t k = 0; k < repeat.units.size(); ++k) {
    const PeriodicUnit& unit = repeat.units[k];
    units.push_back({{"number", k + 1},
                     {"start", unit.start},
                     {"end", unit.end},
                     {"length", unit.Length()},
                     {"letters", repeat.UnitLetters(unit)}});
  }
  ordered_json path = ordered_json::array();
  // Two numbers in braces become a JSON array, not an object member, so each cell is written as
  // [row, column].
  for (const TraceCell& cell : repeat.path) path.push_back({cell.row, cell.column});
  ordered_json described{{"start", FirstPosition(repeat)}, {"end", LastPosition(repeat)}, {"score", repeat.score}};
  // An infinite E-value (letters that score above 0 on average) is null.
  // Three digits, as the other formats print it: the last bits of exp and
  // pow differ between systems' libraries, and outputs must not.
  if (withEValue)
    described["evalue"] =
        std::isinf(repeat.evalue) ? ordered_json(nullptr) : ordered_json(RoundedEValue(repeat.evalue));
  // Keys keep their insertion order in ordered_json, so merging the rest here puts evalue, when
  // present, between score and letters. Copies and identity are kept to one decimal: 2.36 copies
  // give round(23.6) / 10 = 2.4.
  described.update(ordered_json{
          {"letters", repeat.letters},
          {"mean_unit_length", MeanUnitLength(repeat)},
          {"period", repeat.period},
          {"copies", std::round(repeat.Copies() * 10) / 10},
          {"consensus", repeat.consensus},
          {"identity", std::round(repeat.identity * 10) / 10},
          {"units", std::move(units)},
          {"path", std::move(path)}});
  return described;
}

}  // namespace

void JsonFormat::Begin(std::ostream& out) {
  const ordered_json head{{"program", "mirel"},
                          {"version", MIREL_VERSION},
                          {"settings", Settings(m_settings, m_options, m_filter)}};
  // The text ends in the object's closing brace; dropping that one character lets the records join
  // as a further member. The head is never empty, so the comma that follows is valid.
  const std::string text = Dump(head);
  // The records follow as the last member, one per line, as they are done.
  out << text.substr(0, text.size() - 1) << ",\"records\":[";
}

void JsonFormat::Record(std::ostream& out, const RecordResult& result) {
  const RecordAnalysis& analysis = result.analysis;
  ordered_json record{{"name", result.record.name},
                      {"header", result.record.header},
                      {"length", analysis.length},
                      {"outcome", OutcomeName(analysis.outcome)}};
  if (analysis.outcome == RunOutcome::InvalidInput) record["message"] = analysis.invalidInputMessage;
  // A completed record without repeats gets an empty array, while other outcomes get no such key,
  // so readers can tell "none found" from "not analysed".
  if (analysis.outcome == RunOutcome::Completed) {
    ordered_json repeats = ordered_json::array();
    for (const FoundRepeat& repeat : analysis.repeats)
      if (!repeat.IsEmpty()) repeats.push_back(Repeat(repeat, m_options.allRegions));
    record["repeats"] = std::move(repeats);
  }
  // The separator goes before a record, not after it, because JSON allows no trailing comma and it
  // is not known here whether another record follows. With no records at all, the array is simply
  // empty.
  out << (m_first ? "\n" : ",\n") << Dump(record);
  m_first = false;
}

void JsonFormat::End(std::ostream& out) { out << "\n]}\n"; }

}  // namespace mirel
