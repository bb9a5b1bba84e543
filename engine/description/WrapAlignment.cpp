#include "WrapAlignment.h"

#include <algorithm>
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace mirel {
namespace {

enum Move : std::uint8_t { kPair, kInsertion, kDeletion, kStart };

// The scores of one alignment laid out by consensus letter, so that a row of
// the table is a few reads a cell that the compiler can do in vector lanes:
// pair[code(x) * q + j], insert[code(x)], remove[j].
template <class Score>
struct WrapScores {
  std::vector<Score> pair;
  std::vector<Score> insert;
  std::vector<Score> remove;
  const Score* PairRow(char letter, std::size_t width) const {
    return &pair[static_cast<std::size_t>(ResidueCode(letter)) * width];
  }
  Score Insert(char letter) const { return insert[static_cast<std::size_t>(ResidueCode(letter))]; }
};

// Fewest edits, then most matches.
template <class Score>
WrapScores<Score> EditScores(std::string_view consensus, std::size_t letters) {
  const auto edit = static_cast<Score>(-static_cast<std::int64_t>(letters) - 1);
  WrapScores<Score> scores{std::vector<Score>(kSymbolCount * consensus.size(), edit),
                           std::vector<Score>(kSymbolCount, edit), std::vector<Score>(consensus.size(), edit)};
  for (std::size_t j = 0; j < consensus.size(); ++j)
    scores.pair[static_cast<std::size_t>(ResidueCode(consensus[j])) * consensus.size() + j] = 1;
  return scores;
}

// The analysis's own scores.
template <class Score>
WrapScores<Score> AnalysisScores(std::string_view consensus, const ScoringScheme& scoring) {
  const std::size_t width = consensus.size();
  WrapScores<Score> scores{std::vector<Score>(kSymbolCount * width),
                           std::vector<Score>(scoring.gapUp.begin(), scoring.gapUp.end()), std::vector<Score>(width)};
  for (std::size_t j = 0; j < width; ++j) {
    const auto c = static_cast<std::size_t>(ResidueCode(consensus[j]));
    // A skipped consensus letter never gains: a run of them round the whole
    // cycle would otherwise feed on itself.
    scores.remove[j] = std::min(scoring.gapLeft[c], 0);
    for (std::size_t a = 0; a < kSymbolCount; ++a) scores.pair[a * width + j] = scoring.pair[a * kSymbolCount + c];
  }
  return scores;
}

// The largest score of any one step of a local alignment.
std::int64_t LargestStep(const ScoringScheme& scoring) {
  std::int64_t largest = 0;
  for (const std::int32_t score : scoring.pair) largest = std::max<std::int64_t>(largest, std::abs(std::int64_t{score}));
  for (const std::int32_t score : scoring.gapUp) largest = std::max<std::int64_t>(largest, std::abs(std::int64_t{score}));
  for (const std::int32_t score : scoring.gapLeft) largest = std::max<std::int64_t>(largest, std::abs(std::int64_t{score}));
  return largest;
}

template <class Score, bool kLocal>
class WrapTable {
 public:
  WrapTable(std::string_view letters, std::string_view consensus, WrapScores<Score> scores, std::size_t chunkLetters)
      : m_letters(letters), m_consensus(consensus), m_scores(std::move(scores)), m_width(consensus.size()),
        m_chunk(chunkLetters) {}

  CopyAlignment Align() {
    const std::size_t n = m_letters.size();
    m_kept.resize(((n + m_chunk - 1) / m_chunk) * m_width);
    std::vector<Score> previous(m_width, 0);
    std::vector<Score> row(m_width);
    m_moves.resize(std::min(n, m_chunk) * m_width);
    std::size_t bestRow = 0;
    std::size_t bestColumn = 0;
    Score best = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (i % m_chunk == 0)
        std::copy(previous.begin(), previous.end(), m_kept.begin() + static_cast<std::ptrdiff_t>(i / m_chunk * m_width));
      Step(previous.data(), row.data(), &m_moves[i % m_chunk * m_width], m_letters[i]);
      std::swap(previous, row);
      if constexpr (kLocal) {
        const auto highest = std::max_element(previous.begin(), previous.end());
        if (*highest > best) {
          best = *highest;
          bestRow = i + 1;
          bestColumn = static_cast<std::size_t>(highest - previous.begin());
        }
      }
    }
    if constexpr (!kLocal) {
      bestRow = n;
      bestColumn = static_cast<std::size_t>(std::max_element(previous.begin(), previous.end()) - previous.begin());
      best = n == 0 ? 0 : previous[bestColumn];
    }
    return TraceBack(bestRow, bestColumn, best);
  }

 private:
  std::size_t Before(std::size_t j) const { return j == 0 ? m_width - 1 : j - 1; }

  void Step(const Score* previous, Score* row, Move* moves, char letter) const {
    const Score* pair = m_scores.PairRow(letter, m_width);
    const Score insert = m_scores.Insert(letter);
    // A tie leaves the letter out: a consensus that lacks a letter of every
    // copy (down to one letter of two) then sees it inserted.
    const auto choose = [&](std::size_t j, Score paired) {
      const Score inserted = previous[j] + insert;
      Score best = paired > inserted ? paired : inserted;
      Move move = paired > inserted ? kPair : kInsertion;
      if (kLocal && best <= 0) {
        best = 0;
        move = kStart;
      }
      row[j] = best;
      moves[j] = move;
    };
    choose(0, previous[m_width - 1] + pair[0]);
    for (std::size_t j = 1; j < m_width; ++j) choose(j, previous[j - 1] + pair[j]);
    // A run of deletions may go round the cycle's end: once round, then on
    // from the start as long as the run improves the cells it reaches.
    const Score* remove = m_scores.remove.data();
    Score carried = row[m_width - 1];
    for (std::size_t j = 0; j < m_width; ++j) {
      if (carried + remove[j] > row[j]) {
        row[j] = carried + remove[j];
        moves[j] = kDeletion;
      }
      carried = row[j];
    }
    for (std::size_t j = 0; j < m_width && carried + remove[j] > row[j]; ++j) {
      row[j] = carried + remove[j];
      moves[j] = kDeletion;
      carried = row[j];
    }
  }

  // The move of the letter at index i (counted from 0), computed again from
  // the kept row when the way back enters another chunk.
  Move MoveAt(std::size_t i, std::size_t j) {
    const std::size_t chunk = i / m_chunk;
    if (chunk != m_chunkDone) {
      std::vector<Score> previous(m_kept.begin() + static_cast<std::ptrdiff_t>(chunk * m_width),
                                  m_kept.begin() + static_cast<std::ptrdiff_t>((chunk + 1) * m_width));
      std::vector<Score> row(m_width);
      const std::size_t last = std::min(m_letters.size(), (chunk + 1) * m_chunk);
      for (std::size_t r = chunk * m_chunk; r < last; ++r) {
        Step(previous.data(), row.data(), &m_moves[(r - chunk * m_chunk) * m_width], m_letters[r]);
        std::swap(previous, row);
      }
      m_chunkDone = chunk;
    }
    return m_moves[(i - chunk * m_chunk) * m_width + j];
  }

  CopyAlignment TraceBack(std::size_t i, std::size_t j, Score best) {
    CopyAlignment alignment;
    alignment.columns.resize(m_width);
    alignment.score = best;
    alignment.end = i;
    // The moves of the last chunk that the forward pass made are still there.
    m_chunkDone = m_letters.empty() ? SIZE_MAX : (m_letters.size() - 1) / m_chunk;
    // A run of inserted letters, last first, until its first is reached.
    std::string run;
    const auto endRun = [&](CopyColumn& column) {
      if (column.inserted.size() < run.size()) column.inserted.resize(run.size());
      for (std::size_t k = 0; k < run.size(); ++k) CountLetter(column.inserted[k], run[run.size() - 1 - k]);
      run.clear();
    };
    // The letters' steps, last first; a deletion counts with the letter after it.
    std::vector<CopyAlignment::Step> steps;
    while (i > 0) {
      const Move move = MoveAt(i - 1, j);
      if (move == kStart) break;
      CopyColumn& column = alignment.columns[j];
      if (move == kInsertion) {
        const char letter = m_letters[--i];
        run += letter;
        ++alignment.edits;
        if (kLocal) steps.push_back({m_scores.Insert(letter), 0, false});
        continue;
      }
      if (!run.empty()) endRun(column);
      if (move == kPair) {
        const char letter = m_letters[--i];
        CountLetter(column.letters, letter);
        const bool matched = letter == m_consensus[j];
        if (matched) ++alignment.matches;
        else ++alignment.edits;
        alignment.firstColumn = j;
        if (kLocal) steps.push_back({m_scores.PairRow(letter, m_width)[j], 0, matched});
      } else {
        ++column.deletions;
        ++alignment.deletions;
        ++alignment.edits;
        if (kLocal && !steps.empty()) {
          steps.back().score += m_scores.remove[j];
          ++steps.back().deletions;
        }
      }
      j = Before(j);
    }
    if (!run.empty()) endRun(alignment.columns[j]);
    alignment.first = i;
    alignment.steps.assign(steps.rbegin(), steps.rend());
    return alignment;
  }

  std::string_view m_letters;
  std::string_view m_consensus;
  WrapScores<Score> m_scores;
  std::size_t m_width;
  std::size_t m_chunk;
  std::vector<Score> m_kept;
  std::vector<Move> m_moves;
  std::size_t m_chunkDone = SIZE_MAX;
};

// Below this many letters the fewest-edits scores cannot leave 32 bits: an
// alignment costs at most (n + 1)² there.
constexpr std::size_t kNarrowScoreLetters = 46000;

}  // namespace

CopyAlignment AlignWithCopies(std::string_view letters, std::string_view consensus, std::size_t chunkLetters) {
  if (letters.size() < kNarrowScoreLetters)
    return WrapTable<std::int32_t, false>(letters, consensus, EditScores<std::int32_t>(consensus, letters.size()),
                                          chunkLetters)
        .Align();
  return WrapTable<std::int64_t, false>(letters, consensus, EditScores<std::int64_t>(consensus, letters.size()),
                                        chunkLetters)
      .Align();
}

CopyAlignment AlignLocally(std::string_view letters, std::string_view consensus, const ScoringScheme& scoring,
                           std::size_t chunkLetters) {
  // A cell never holds more than its path's steps, letters and deletions
  // (fewer than a round of the consensus a letter), could add up to.
  const auto steps = static_cast<std::int64_t>((letters.size() + 1) * (consensus.size() + 1));
  if (steps <= std::numeric_limits<std::int32_t>::max() / 4 / std::max<std::int64_t>(1, LargestStep(scoring)))
    return WrapTable<std::int32_t, true>(letters, consensus, AnalysisScores<std::int32_t>(consensus, scoring),
                                         chunkLetters)
        .Align();
  return WrapTable<std::int64_t, true>(letters, consensus, AnalysisScores<std::int64_t>(consensus, scoring),
                                       chunkLetters)
      .Align();
}

}  // namespace mirel
