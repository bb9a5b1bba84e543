// Fits the tail of each built-in scoring on random records and prints the
// calibration table's source (engine/significance/CalibrationTable.cpp).
// bench/calibrate-significance runs it and writes the file.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/significance/CalibrationTable.h"
#include "engine/significance/TailFit.h"
#include "mirel/Analysis.h"
#include "mirel/UserSettings.h"

namespace {

// Lengths around those of the records analysed, each fitted on its own:
// proteins, and nucleotide records from genes to chromosomes' worth of cells.
const mirel::FitPlan kNucleotidePlan{{100000, 400000}, 60, 1001};
const mirel::FitPlan kProteinPlan{{300, 1000, 2500, 8000}, 50, 2001};
// The letters' effect is fitted on all lengths of a plan at once.
const mirel::FitPlan kNucleotideExponentPlan{{100000, 400000}, 30, 3001};
const mirel::FitPlan kProteinExponentPlan{{300, 1000, 2500}, 50, 4001};

struct Scoring {
  std::string matrix;  // empty: the nucleotide scores
  mirel::AnalysisSettings settings;
};

std::vector<Scoring> BuiltinScorings() {
  std::vector<Scoring> scorings{{"", mirel::AnalysisSettings{}}};
  for (const mirel::BuiltinMatrix& matrix : mirel::BuiltinMatrices()) {
    const mirel::CheckedSettings checked = mirel::CheckSettings({.type = "Protein", .matrix = std::string(matrix.name)});
    scorings.push_back({std::string(matrix.name), checked.Analysis()});
  }
  return scorings;
}

// The exponents of the letters' effect, fitted on the default scores of the data type.
mirel::CompositionExponents FittedExponents(const mirel::AnalysisSettings& settings, const mirel::FitPlan& plan) {
  const bool nucleotide = settings.IsNucleotide();
  const mirel::LetterFrequencies background = mirel::BackgroundFrequencies(nucleotide);
  const mirel::LetterFrequencies biased = mirel::BiasedFrequencies(nucleotide);
  const mirel::TailParameters backgroundTail =
      mirel::FitTail(settings, mirel::kDefaultMaxPeriod, plan, background).tail;
  const mirel::TailParameters biasedTail = mirel::FitTail(settings, mirel::kDefaultMaxPeriod, plan, biased).tail;
  return mirel::FittedExponents(mirel::ResolveScoring(settings), background, biased, backgroundTail, biasedTail);
}

}  // namespace

int main() {
  for (const mirel::FitPlan* plan : {&kNucleotidePlan, &kProteinPlan})
    if (plan->lengths.size() > mirel::kMostFittedSizes) {
      std::fprintf(stderr, "calibrate_significance: a plan has more lengths than a table entry holds\n");
      return 1;
    }
  std::printf(
      "// Written by bench/calibrate-significance; run it again after a change to the\n"
      "// search or the scores.\n"
      "#include \"CalibrationTable.h\"\n\n"
      "namespace mirel {\n\n"
      "std::span<const CalibratedScoring> CalibrationTable() {\n"
      "  static constexpr CalibratedScoring kTable[] = {\n");
  const std::vector<Scoring> scorings = BuiltinScorings();
  for (const Scoring& scoring : scorings) {
    const mirel::AnalysisSettings& s = scoring.settings;
    const mirel::FitPlan& plan = scoring.matrix.empty() ? kNucleotidePlan : kProteinPlan;
    std::printf("      {\"%s\", %d, %d, %d, %d, {{", scoring.matrix.c_str(), s.m_nMatch, s.m_nMismatch, s.m_nIndel,
                s.m_nGranularity);
    std::string counted;
    for (std::size_t k = 0; k < plan.lengths.size(); ++k) {
      const mirel::FitPlan oneLength{{plan.lengths[k]}, plan.recordsPerLength, plan.seed + 100 * k};
      const mirel::FittedTail fitted =
          mirel::FitTail(s, mirel::kDefaultMaxPeriod, oneLength, mirel::BackgroundFrequencies(s.IsNucleotide()));
      std::printf("%s{%.6g, {%.6g, %.6g}}", k == 0 ? "" : ", ",
                  mirel::SearchedCells(plan.lengths[k], mirel::kDefaultMaxPeriod), fitted.tail.lambda, fitted.tail.k);
      counted += (k == 0 ? "" : ", ") + std::to_string(fitted.regions);
    }
    std::printf("}}},  // regions counted: %s\n", counted.c_str());
    std::fflush(stdout);
  }
  std::printf("  };\n  return kTable;\n}\n\n");
  // The default scores of each data type: the first entry, and the default matrix.
  std::size_t defaultMatrix = 1;
  while (scorings[defaultMatrix].matrix != mirel::kDefaultMatrixName) ++defaultMatrix;
  const mirel::CompositionExponents nucleotide = FittedExponents(scorings.front().settings, kNucleotideExponentPlan);
  const mirel::CompositionExponents protein =
      FittedExponents(scorings[defaultMatrix].settings, kProteinExponentPlan);
  std::printf(
      "CompositionExponents CompositionExponentsOf(bool nucleotide) {\n"
      "  return nucleotide ? CompositionExponents{%.4g, %.4g} : CompositionExponents{%.4g, %.4g};\n}\n\n",
      nucleotide.lambda, nucleotide.k, protein.lambda, protein.k);
  std::printf("}  // namespace mirel\n");
}
