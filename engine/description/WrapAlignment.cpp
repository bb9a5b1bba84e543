#include "WrapAlignment.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace mirel {
namespace {

enum Move : std::uint8_t { kPair, kInsertion, kDeletion, kStart };

// Fewest edits, then most matches.
class EditScores {
 public:
  static constexpr bool kLocal = false;
  EditScores(std::string_view consensus, std::size_t letters)
      : m_consensus(consensus), m_edit(-static_cast<std::int64_t>(letters) - 1) {}
  std::int64_t Pair(char letter, std::size_t j) const { return letter == m_consensus[j] ? 1 : m_edit; }
  std::int64_t Insert(char) const { return m_edit; }
  std::int64_t Delete(std::size_t) const { return m_edit; }

 private:
  std::string_view m_consensus;
  std::int64_t m_edit;
};

// The analysis's own scores.
class AnalysisScores {
 public:
  static constexpr bool kLocal = true;
  AnalysisScores(std::string_view consensus, const ScoringScheme& scoring)
      : m_consensus(consensus), m_scoring(scoring) {}
  std::int64_t Pair(char letter, std::size_t j) const {
    return m_scoring.PairRow(letter)[ResidueCode(m_consensus[j])];
  }
  std::int64_t Insert(char letter) const { return m_scoring.gapUp[static_cast<std::size_t>(ResidueCode(letter))]; }
  std::int64_t Delete(std::size_t j) const {
    return m_scoring.gapLeft[static_cast<std::size_t>(ResidueCode(m_consensus[j]))];
  }

 private:
  std::string_view m_consensus;
  const ScoringScheme& m_scoring;
};

template <class Scores>
class WrapTable {
 public:
  WrapTable(std::string_view letters, std::string_view consensus, const Scores& scores, std::size_t chunkLetters)
      : m_letters(letters), m_consensus(consensus), m_scores(scores), m_width(consensus.size()),
        m_chunk(chunkLetters) {}

  CopyAlignment Align() {
    const std::size_t n = m_letters.size();
    m_kept.resize(((n + m_chunk - 1) / m_chunk) * m_width);
    std::vector<std::int64_t> previous(m_width, 0);
    std::vector<std::int64_t> row(m_width);
    m_moves.resize(std::min(n, m_chunk) * m_width);
    std::size_t bestRow = 0;
    std::size_t bestColumn = 0;
    std::int64_t best = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (i % m_chunk == 0)
        std::copy(previous.begin(), previous.end(), m_kept.begin() + static_cast<std::ptrdiff_t>(i / m_chunk * m_width));
      Step(previous.data(), row.data(), &m_moves[i % m_chunk * m_width], m_letters[i]);
      std::swap(previous, row);
      if constexpr (Scores::kLocal) {
        const auto highest = std::max_element(previous.begin(), previous.end());
        if (*highest > best) {
          best = *highest;
          bestRow = i + 1;
          bestColumn = static_cast<std::size_t>(highest - previous.begin());
        }
      }
    }
    if constexpr (!Scores::kLocal) {
      bestRow = n;
      bestColumn = static_cast<std::size_t>(std::max_element(previous.begin(), previous.end()) - previous.begin());
      best = n == 0 ? 0 : previous[bestColumn];
    }
    return TraceBack(bestRow, bestColumn, best);
  }

 private:
  std::size_t Before(std::size_t j) const { return j == 0 ? m_width - 1 : j - 1; }

  void Step(const std::int64_t* previous, std::int64_t* row, Move* moves, char letter) const {
    std::int64_t before = previous[m_width - 1];
    for (std::size_t j = 0; j < m_width; ++j) {
      const std::int64_t paired = before + m_scores.Pair(letter, j);
      const std::int64_t inserted = previous[j] + m_scores.Insert(letter);
      before = previous[j];
      // A tie leaves the letter out: a consensus that lacks a letter of
      // every copy (down to one letter of two) then sees it inserted.
      row[j] = std::max(paired, inserted);
      moves[j] = paired > inserted ? kPair : kInsertion;
      if (Scores::kLocal && row[j] <= 0) {
        row[j] = 0;
        moves[j] = kStart;
      }
    }
    // A run of deletions may go round the cycle's end: once round, then on
    // from the start as long as the run improves the cells it reaches.
    std::int64_t carried = row[m_width - 1];
    for (std::size_t j = 0; j < m_width; ++j) {
      if (carried + m_scores.Delete(j) > row[j]) {
        row[j] = carried + m_scores.Delete(j);
        moves[j] = kDeletion;
      }
      carried = row[j];
    }
    for (std::size_t j = 0; j < m_width && carried + m_scores.Delete(j) > row[j]; ++j) {
      row[j] = carried + m_scores.Delete(j);
      moves[j] = kDeletion;
      carried = row[j];
    }
  }

  // The moves of the letter at index i (counted from 0), computed again
  // from the kept row when the way back enters another chunk.
  Move MoveAt(std::size_t i, std::size_t j) {
    const std::size_t chunk = i / m_chunk;
    if (chunk != m_chunkDone) {
      std::vector<std::int64_t> previous(m_kept.begin() + static_cast<std::ptrdiff_t>(chunk * m_width),
                                         m_kept.begin() + static_cast<std::ptrdiff_t>((chunk + 1) * m_width));
      std::vector<std::int64_t> row(m_width);
      const std::size_t last = std::min(m_letters.size(), (chunk + 1) * m_chunk);
      for (std::size_t r = chunk * m_chunk; r < last; ++r) {
        Step(previous.data(), row.data(), &m_moves[(r - chunk * m_chunk) * m_width], m_letters[r]);
        std::swap(previous, row);
      }
      m_chunkDone = chunk;
    }
    return m_moves[(i - chunk * m_chunk) * m_width + j];
  }

  CopyAlignment TraceBack(std::size_t i, std::size_t j, std::int64_t best) {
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
        if (Scores::kLocal) steps.push_back({m_scores.Insert(letter), 0, false});
        continue;
      }
      if (!run.empty()) endRun(column);
      if (move == kPair) {
        const char letter = m_letters[--i];
        CountLetter(column.letters, letter);
        if (letter == m_consensus[j]) ++alignment.matches;
        else ++alignment.edits;
        alignment.firstColumn = j;
        if (Scores::kLocal) steps.push_back({m_scores.Pair(letter, j), 0, letter == m_consensus[j]});
      } else {
        ++column.deletions;
        ++alignment.deletions;
        ++alignment.edits;
        if (Scores::kLocal && !steps.empty()) {
          steps.back().score += m_scores.Delete(j);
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
  const Scores& m_scores;
  std::size_t m_width;
  std::size_t m_chunk;
  std::vector<std::int64_t> m_kept;
  std::vector<Move> m_moves;
  std::size_t m_chunkDone = SIZE_MAX;
};

}  // namespace

CopyAlignment AlignWithCopies(std::string_view letters, std::string_view consensus, std::size_t chunkLetters) {
  const EditScores scores(consensus, letters.size());
  return WrapTable<EditScores>(letters, consensus, scores, chunkLetters).Align();
}

CopyAlignment AlignLocally(std::string_view letters, std::string_view consensus, const ScoringScheme& scoring,
                           std::size_t chunkLetters) {
  const AnalysisScores scores(consensus, scoring);
  return WrapTable<AnalysisScores>(letters, consensus, scores, chunkLetters).Align();
}

}  // namespace mirel
