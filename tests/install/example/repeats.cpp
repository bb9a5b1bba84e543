// Prints every repeat of the DNA given as the argument: start, end, score,
// period and consensus, tab-separated, one repeat a line.
#include <mirel/Analysis.h>
#include <mirel/UserSettings.h>

#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: repeats SEQUENCE\n";
    return 2;
  }
  const mirel::CheckedSettings settings = mirel::CheckSettings({.all = true});
  mirel::SilentProgress progress;
  const mirel::RecordAnalysis analysis =
      mirel::AnalyseRecord(argv[1], settings.Analysis(), settings.record, progress);
  if (analysis.outcome != mirel::RunOutcome::Completed) {
    std::cerr << "repeats: the analysis did not complete\n";
    return 1;
  }
  for (const mirel::FoundRepeat& repeat : analysis.repeats)
    std::cout << repeat.region.start + 1 << '\t' << repeat.region.end << '\t' << repeat.score << '\t'
              << repeat.period << '\t' << repeat.consensus << '\n';
  return 0;
}
