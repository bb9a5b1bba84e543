#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "mirel/Analysis.h"

namespace mirel {

// A sequence as the alignment tables index it: position 0 is a placeholder
// and the residues follow from position 1, so that row and column p of a
// table stand for residue p. Its size is the tables' n, one more than the
// residues.
class WorkSequence {
 public:
  WorkSequence() : m_text(1, kPlaceholder) {}
  explicit WorkSequence(std::string_view residues);

  // Room for a genome's residues is asked for in huge pages where the
  // system gives them.
  void Reserve(std::size_t residues);
  // Gives back room reserved and not used, when it is most of the room.
  void ReleaseSpareRoom() {
    // A copy rather than shrink_to_fit, which hides a refused allocation.
    if (m_text.capacity() / 2 > m_text.size()) std::string(m_text).swap(m_text);
  }
  void Append(char residue) { m_text.push_back(residue); }
  // Appends the letters, each as formOf gives it.
  void Append(std::string_view letters, const std::array<char, 256>& formOf);

  std::size_t size() const { return m_text.size(); }
  const char* data() const { return m_text.data(); }
  char operator[](std::size_t position) const { return m_text[position]; }
  std::size_t ResidueCount() const { return m_text.size() - 1; }
  std::string_view Residues() const { return std::string_view(m_text).substr(1); }
  // The residues, taking them out of the sequence.
  std::string TakeResidues() &&;

 private:
  static constexpr char kPlaceholder = '0';
  std::string m_text;
};

// Positions start + 1 to end of a work sequence, as a work sequence of their own.
WorkSequence ExtractRegion(const WorkSequence& sequence, RepeatRegion region);

}  // namespace mirel
