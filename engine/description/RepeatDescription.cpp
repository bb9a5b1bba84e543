#include "RepeatDescription.h"

#include <utility>

#include "Consensus.h"
#include "PeriodChoice.h"

namespace mirel {
namespace {

constexpr int kFinalAlignments = 3;

}  // namespace

void DescribeRepeat(FoundRepeat& repeat, std::string consensus) {
  repeat.period = 0;
  repeat.identity = 0;
  repeat.consensus.clear();
  if (consensus.empty() || repeat.letters.empty()) return;
  const std::string_view letters = AffordableLetters(repeat.letters, 2 * consensus.size());
  const AlignedConsensus aligned = RefineConsensus(letters, std::move(consensus), kFinalAlignments);
  const std::size_t begin = aligned.alignment.firstColumn;
  repeat.consensus = aligned.consensus.substr(begin) + aligned.consensus.substr(0, begin);
  repeat.period = static_cast<std::int32_t>(repeat.consensus.size());
  repeat.identity = 100.0 * static_cast<double>(aligned.alignment.matches) /
                    static_cast<double>(aligned.alignment.Columns());
}

void DescribeRepeat(FoundRepeat& repeat) { DescribeRepeat(repeat, ChooseConsensus(repeat.letters, repeat.path)); }

}  // namespace mirel
