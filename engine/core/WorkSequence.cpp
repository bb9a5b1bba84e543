/*
 * Fills, copies and empties the text behind the tables' index, where a placeholder character holds
 * position 0 until TakeResidues drops it.
 */
#include "WorkSequence.h"

#include "HugePages.h"

namespace mirel {

WorkSequence::WorkSequence(std::string_view residues) {
  m_text.reserve(residues.size() + 1);
  m_text.push_back(kPlaceholder);
  m_text.append(residues);
}

void WorkSequence::Reserve(std::size_t residues) {
  m_text.reserve(residues + 1);
  AdviseHugePages(m_text.data(), m_text.capacity());
}

void WorkSequence::Append(std::string_view letters, const std::array<char, 256>& formOf) {
  const std::size_t from = m_text.size();
  m_text.append(letters);
  // The cast keeps a letter above 127 from becoming a negative index where char is signed.
  for (std::size_t k = from; k < m_text.size(); ++k) m_text[k] = formOf[static_cast<unsigned char>(m_text[k])];
}

std::string WorkSequence::TakeResidues() && {
  m_text.erase(0, 1);
  return std::move(m_text);
}

WorkSequence ExtractRegion(const WorkSequence& sequence, RepeatRegion region) {
  // Residues() leaves the placeholder out, so its offset start is position start + 1: a region
  // from 3 to 7 gives positions 4 to 7.
  return WorkSequence(sequence.Residues().substr(static_cast<std::size_t>(region.start),
                                                 static_cast<std::size_t>(region.end - region.start)));
}

}  // namespace mirel
