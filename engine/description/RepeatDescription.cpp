/*
 * Refines a consensus against the repeat's letters and reads the repeat's figures off the last
 * alignment. The fields are cleared first, so that an early return leaves no figures from a former
 * description.
 */
#include "RepeatDescription.h"

#include <utility>

#include "Consensus.h"
#include "PeriodChoice.h"

namespace mirel {
namespace {

constexpr int kFinalAlignments = 3;

// Each place of a column counts one letter per copy that inserts so far, so the totals of the
// places add up to the inserted letters.
std::int64_t Insertions(const CopyAlignment& alignment) {
  std::int64_t insertions = 0;
  for (const CopyColumn& column : alignment.columns)
    for (const LetterCounts& place : column.inserted) insertions += TotalOf(place);
  return insertions;
}

}  // namespace

void DescribeRepeat(FoundRepeat& repeat, std::string consensus) {
  repeat.period = 0;
  repeat.identity = 0;
  repeat.indels = 0;
  repeat.consensus.clear();
  if (consensus.empty() || repeat.letters.empty()) return;
  // A long repeat is described from its first letters alone. The consensus's size is read here
  // because the next call moves the consensus away.
  const std::string_view letters = AffordableLetters(repeat.letters, 2 * consensus.size());
  const AlignedConsensus aligned = RefineConsensus(letters, std::move(consensus), kFinalAlignments);
  const std::size_t begin = aligned.alignment.firstColumn;
  // If the first copy begins at column 2 of ACGT, the consensus becomes GTAC.
  repeat.consensus = aligned.consensus.substr(begin) + aligned.consensus.substr(0, begin);
  repeat.period = static_cast<std::int32_t>(repeat.consensus.size());
  const auto columns = static_cast<double>(aligned.alignment.Columns());
  repeat.identity = 100.0 * static_cast<double>(aligned.alignment.matches) / columns;
  repeat.indels = 100.0 * static_cast<double>(Insertions(aligned.alignment) + aligned.alignment.deletions) / columns;
}

void DescribeRepeat(FoundRepeat& repeat) { DescribeRepeat(repeat, ChooseConsensus(repeat.letters, repeat.path)); }

}  // namespace mirel
