#include "LabelText.h"

namespace mirel {
namespace {

// Widths in ems: digits take 0.64 in DejaVu Sans, the widest common font;
// capitals are wider, other characters narrower on average.
double CharacterWidth(char c) {
  if (c >= '0' && c <= '9') return 0.64;
  if (c >= 'A' && c <= 'Z') return 0.72;
  return 0.6;
}

constexpr double kBoldWidening = 1.1;

}  // namespace

double TextWidth(std::string_view text, double fontSize, bool bold) {
  double ems = 0;
  for (const char c : text) ems += CharacterWidth(c);
  return ems * fontSize * (bold ? kBoldWidening : 1.0);
}

std::string FittedText(std::string_view text, double fontSize, double width, bool bold) {
  if (TextWidth(text, fontSize, bold) <= width) return std::string(text);
  const std::string ellipsis = "...";
  std::string fitted;
  for (const char c : text) {
    if (TextWidth(fitted + c + ellipsis, fontSize, bold) > width) break;
    fitted += c;
  }
  return fitted + ellipsis;
}

std::string Plural(std::size_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace mirel
