// Fits the tail of each built-in scoring on random records and prints the
// calibration table's source (engine/significance/CalibrationTable.cpp).
// bench/calibrate-significance runs it and writes the file.

#include <cstdio>
#include <string>
#include <vector>

#include "ApplySettings.h"
#include "engine/significance/CalibrationTable.h"
#include "engine/significance/TailFit.h"
#include "mirel/Analysis.h"

namespace {

// Lengths around those of the records analysed: proteins, and nucleotide
// records from genes to chromosomes' worth of cells.
const mirel::FitPlan kNucleotidePlan{{100000, 400000}, 60, 1001};
const mirel::FitPlan kProteinPlan{{300, 1000, 2500}, 50, 2001};
const mirel::FitPlan kExponentPlan{{100000, 400000}, 30, 3001};

struct Scoring {
  std::string matrix;  // empty: the nucleotide scores
  mirel::AnalysisSettings settings;
};

std::vector<Scoring> BuiltinScorings() {
  std::vector<Scoring> scorings{{"", mirel::AnalysisSettings{}}};
  for (const mirel::BuiltinMatrix& matrix : mirel::BuiltinMatrices()) {
    mirel::SettingsRequest request;
    request.dataType = "Protein";
    request.matrixName = std::string(matrix.name);
    mirel::AnalysisSettings settings;
    mirel::ApplySettings(settings, request);
    scorings.push_back({std::string(matrix.name), settings});
  }
  return scorings;
}

// The exponents of the letters' effect, fitted on the default scores of the data type.
mirel::CompositionExponents FittedExponents(const mirel::AnalysisSettings& settings, const mirel::FitPlan& plan,
                                            const mirel::TailParameters& backgroundTail) {
  const bool nucleotide = settings.IsNucleotide();
  const mirel::LetterFrequencies background = mirel::BackgroundFrequencies(nucleotide);
  const mirel::LetterFrequencies biased = mirel::BiasedFrequencies(nucleotide);
  const mirel::TailParameters biasedTail = mirel::FitTail(settings, mirel::kDefaultMaxPeriod, plan, biased).tail;
  return mirel::FittedExponents(mirel::ResolveScoring(settings), background, biased, backgroundTail, biasedTail);
}

}  // namespace

int main() {
  std::printf(
      "// Written by bench/calibrate-significance; run it again after a change to the\n"
      "// search or the scores.\n"
      "#include \"CalibrationTable.h\"\n\n"
      "namespace mirel {\n\n"
      "std::span<const CalibratedScoring> CalibrationTable() {\n"
      "  static constexpr CalibratedScoring kTable[] = {\n");
  std::vector<mirel::TailParameters> tails;
  const std::vector<Scoring> scorings = BuiltinScorings();
  for (const Scoring& scoring : scorings) {
    const mirel::AnalysisSettings& s = scoring.settings;
    const mirel::FittedTail fitted =
        mirel::FitTail(s, mirel::kDefaultMaxPeriod, scoring.matrix.empty() ? kNucleotidePlan : kProteinPlan,
                       mirel::BackgroundFrequencies(s.IsNucleotide()));
    tails.push_back(fitted.tail);
    std::printf("      {\"%s\", %d, %d, %d, %d, {%.6g, %.6g}},  // %lld regions counted\n", scoring.matrix.c_str(),
                s.m_nMatch, s.m_nMismatch, s.m_nIndel, s.m_nGranularity, fitted.tail.lambda, fitted.tail.k,
                static_cast<long long>(fitted.regions));
    std::fflush(stdout);
  }
  std::printf("  };\n  return kTable;\n}\n\n");
  // The default scores of each data type: the first entry, and the default matrix.
  std::size_t defaultMatrix = 1;
  while (scorings[defaultMatrix].matrix != mirel::kDefaultMatrixName) ++defaultMatrix;
  const mirel::CompositionExponents nucleotide =
      FittedExponents(scorings.front().settings, kExponentPlan, tails.front());
  const mirel::CompositionExponents protein =
      FittedExponents(scorings[defaultMatrix].settings, kProteinPlan, tails[defaultMatrix]);
  std::printf(
      "CompositionExponents CompositionExponentsOf(bool nucleotide) {\n"
      "  return nucleotide ? CompositionExponents{%.4g, %.4g} : CompositionExponents{%.4g, %.4g};\n}\n\n",
      nucleotide.lambda, nucleotide.k, protein.lambda, protein.k);
  std::printf("}  // namespace mirel\n");
}
