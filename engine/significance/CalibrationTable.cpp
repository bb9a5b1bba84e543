// Written by bench/calibrate-significance; run it again after a change to the
// search or the scores.
#include "CalibrationTable.h"

namespace mirel {

std::span<const CalibratedScoring> CalibrationTable() {
  static constexpr CalibratedScoring kTable[] = {
      {"", 6, -10, -10, -1, {0.214206, 0.00155224}},  // 826 regions counted
      {"PAM40", 6, -10, -10, -1, {0.483461, 0.00437561}},  // 803 regions counted
      {"PAM120", 6, -10, -10, -1, {0.573435, 0.00195263}},  // 707 regions counted
      {"PAM250", 6, -10, -10, -1, {0.478756, 0.00133095}},  // 1004 regions counted
      {"BLOSUM45", 6, -10, -10, -1, {0.213306, 0.000199258}},  // 891 regions counted
      {"BLOSUM62", 6, -10, -10, -1, {0.373251, 0.000487853}},  // 1049 regions counted
      {"BLOSUM80", 6, -10, -10, -1, {0.561154, 0.00217871}},  // 810 regions counted
  };
  return kTable;
}

CompositionExponents CompositionExponentsOf(bool nucleotide) {
  return nucleotide ? CompositionExponents{3.255, 11.41} : CompositionExponents{0.5136, 1.02};
}

}  // namespace mirel
