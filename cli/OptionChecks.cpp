/*
 * Builds CLI11 validators whose lambdas take the option's text by reference and return an empty
 * string to accept it or a message to refuse it. The name and byte-count checks also rewrite the
 * text into one plain form, so later parsing sees a listed name or bare digits. The other number
 * checks leave it as typed.
 */
#include "OptionChecks.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "RepeatFilter.h"

namespace mirel::cli {
namespace {

// The whole text must be the number: "12x" stops at the x and is refused, and so are an empty
// text, a leading blank or plus, and a value too large for Number.
template <typename Number>
bool ParseWhole(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && stop == end;
}

}  // namespace

CLI::Validator OneOf(std::vector<std::string> names) {
  return CLI::Validator(
      [names](std::string& value) {
        const std::optional<std::string> name = NameInAnyCase(value, names);
        if (!name) return NotOneOf(value, names);
        value = *name;
        return std::string();
      },
      "");
}

CLI::Validator WholeNumber(std::int64_t low, std::int64_t high) {
  return CLI::Validator(
      [low, high](std::string& value) {
        std::int64_t number = 0;
        if (ParseWhole(value, number) && number >= low && number <= high) return std::string();
        return NotWholeNumber(value, low, high);
      },
      "");
}

CLI::Validator DecimalNumber(double low, double high) {
  return CLI::Validator(
      [low, high](std::string& value) {
        double number = 0;
        const char* end = value.data() + value.size();
        // The fixed format takes no exponent: "1e-3" stops at the e, short of the end, and is
        // refused. A "nan" parses but fails both range comparisons.
        const auto [stop, error] = std::from_chars(value.data(), end, number, std::chars_format::fixed);
        if (!value.empty() && error == std::errc() && stop == end && number >= low && number <= high)
          return std::string();
        return Quoted(value) + " is not a number from " + ShortestDecimal(low) +
               (std::isinf(high) ? " up" : " to " + ShortestDecimal(high));
      },
      "");
}

CLI::Validator PositiveNumber() {
  return CLI::Validator(
      [](std::string& value) {
        double number = 0;
        const char* end = value.data() + value.size();
        // With the default format "1e-3" is read whole. "nan" fails the comparison with 0, and
        // "inf" is what isfinite turns away.
        const auto [stop, error] = std::from_chars(value.data(), end, number);
        if (!value.empty() && error == std::errc() && stop == end && number > 0 && std::isfinite(number))
          return std::string();
        return NotAboveZero(value);
      },
      "");
}

CLI::Validator ByteCount() {
  return CLI::Validator(
      [](std::string& value) {
        const std::string refusal =
            Quoted(value) + " is not a number of bytes (a whole number, or one followed by K, M or G)";
        std::string_view text = value;
        // A text of digits alone gives npos, which min turns into the full length, so that the
        // unit is empty.
        const std::size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
        const std::string unit = LowerCase(text.substr(digits));
        std::uint64_t bytes = 0;
        // Also refuses a unit with no digits before it, and digits that overflow 64 bits.
        if (!ParseWhole(text.substr(0, digits), bytes)) return refusal;
        int shift = 0;
        if (!unit.empty() && unit != "b") {
          const std::string_view prefixes = "kmg";
          // The place in "kmg" gives the power of 1024: "4MiB" has the unit "mib", prefix 1 and
          // rest "ib", so the shift is 20 and the value 4194304.
          const std::size_t prefix = prefixes.find(unit.front());
          const std::string rest = unit.substr(1);
          if (prefix == std::string_view::npos || !(rest.empty() || rest == "b" || rest == "ib")) return refusal;
          shift = 10 * static_cast<int>(prefix + 1);
        }
        // Compared before shifting, since the shift would silently drop high bits: with a 64-bit
        // size_t, 17179869183G is the largest that passes.
        if (bytes > (std::numeric_limits<std::size_t>::max() >> shift)) return Quoted(value) + " is too large";
        value = std::to_string(bytes << shift);
        return std::string();
      },
      "");
}

}  // namespace mirel::cli
