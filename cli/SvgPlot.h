#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string>

#include "OutputFormat.h"
#include "mirel/Analysis.h"

namespace mirel::cli {

// A picture of the results, in plain SVG. Per record: its name, the record
// as a bar with every region's units coloured, and per region the triangle
// of the region's self-alignment (shaded where residues pair with a positive
// score) with the unit alignment's path and the unit boundaries, beside the
// units' letters, one unit a line, in the units' colours. Past a limit,
// records and regions are counted instead of drawn, so that a browser still
// opens the file.
// Which residue pairs score above 0, looked up without a call per pair.
class PositivePairs {
 public:
  explicit PositivePairs(const AnalysisSettings& settings);
  bool Pair(char a, char b) const { return m_positive[Index(a) * kLetters + Index(b)]; }

 private:
  static constexpr std::size_t kLetters = 26;
  // Residues are letters, in either case.
  static std::size_t Index(char residue) { return static_cast<std::size_t>((residue & 0x1F) - 1); }
  std::array<bool, kLetters * kLetters> m_positive{};
};

class SvgPlot {
 public:
  explicit SvgPlot(const AnalysisSettings& settings) : m_positivePairs(settings) {}

  void AddRecord(const RecordResult& result);
  void Write(std::ostream& out) const;

  static constexpr std::size_t kMaxRecords = 100;
  static constexpr std::size_t kMaxRegionsPerRecord = 10;

 private:
  void AddRepeat(const FoundRepeat& repeat);

  PositivePairs m_positivePairs;
  std::string m_body;
  double m_height = 0;
  std::size_t m_records = 0;
};

}  // namespace mirel::cli
