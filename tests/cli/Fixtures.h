#pragma once

#include <cstddef>
#include <string>

// What many of the command's tests read: the test data's folder, the worked
// example's residues, and a count of a text's occurrences.
namespace mirel::test {

inline const std::string kData = MIREL_TEST_DATA_DIR;
inline const std::string kWorkedExample = "ccgatcgatcgatcgtcgatcgatcc";

inline std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace mirel::test
