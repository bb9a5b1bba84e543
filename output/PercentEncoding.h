#pragma once

#include <string>
#include <string_view>

namespace mirel {

// What GFF3 lets its columns hold besides ASCII letters and digits.
inline constexpr std::string_view kGff3SeqidPunctuation = ".:^*$@!+_?-|";
inline constexpr std::string_view kGff3AttributePunctuation = ".:^*$@!+_?-|/()[]{}~'\"#<>";

// Percent-encodes every byte other than ASCII letters, digits and the
// punctuation allowed.
std::string PercentEncode(std::string_view text, std::string_view allowedPunctuation);

}  // namespace mirel
