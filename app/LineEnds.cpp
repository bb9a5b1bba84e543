/*
 * Drops a carriage return only where a line feed follows; a lone one stays.
 */
#include "LineEnds.h"

std::string SingleLineFeeds(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    result += text[i];
  }
  return result;
}
