#pragma once

#include <string>
#include <vector>

namespace mirel::test {

// What a terminal shows of the bytes written to it: carriage returns go back
// to the line's start, ESC [ K erases to its end, other text overwrites.
inline std::vector<std::string> ShownLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t column = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      column = 0;
    } else if (c == '\n') {
      lines.push_back(line);
      line.clear();
      column = 0;
    } else if (bytes.compare(i, 3, "\033[K") == 0) {
      line.resize(column);
      i += 2;
    } else {
      if (column < line.size())
        line[column] = c;
      else
        line.push_back(c);
      ++column;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace mirel::test
