#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mirel {

// The text of the picture's labels.

// Font sizes: the picture's text, and the records' titles.
inline constexpr double kFontSize = 11;
inline constexpr double kTitleFontSize = 15;

// How wide the picture's sans-serif text is drawn, estimated from its
// characters so that labels can be given room without a font at hand: an
// upper bound for the usual fonts (DejaVu Sans, Liberation Sans, Arial)
// over text of more than a few characters.
double TextWidth(std::string_view text, double fontSize, bool bold = false);

// The text, or its beginning followed by "..." when it is wider than `width`.
std::string FittedText(std::string_view text, double fontSize, double width, bool bold = false);

// "1 region", "2 regions".
std::string Plural(std::size_t count, const std::string& noun);

}  // namespace mirel
