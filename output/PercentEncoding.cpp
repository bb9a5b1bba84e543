/*
 * Encodes byte by byte, so a UTF-8 character of two bytes becomes two escapes: é gives %C3%A9.
 */
#include "PercentEncoding.h"

#include <cctype>
#include <cstdio>

namespace mirel {

std::string PercentEncode(std::string_view text, std::string_view allowedPunctuation) {
  std::string escaped;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The limit of 128 keeps a locale's own letters from passing isalnum.
    if (byte < 128 && (std::isalnum(byte) != 0 || allowedPunctuation.find(c) != std::string_view::npos)) {
      escaped += c;
    } else {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", byte);
      escaped += code;
    }
  }
  return escaped;
}

}  // namespace mirel
