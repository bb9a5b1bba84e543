#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The names that options take and the words that refuse a value, the same
// for the command's checks of what is typed and for CheckSettings.
namespace mirel {

std::vector<std::string> DataTypeNames();
std::vector<std::string> BuiltinMatrixNames();
std::vector<std::string> UnscorableTreatmentNames();

// The name that text is in any letter case, as listed; nothing when it is none.
std::optional<std::string> NameInAnyCase(std::string_view text, const std::vector<std::string>& names);

std::string LowerCase(std::string_view text);

// "'text'".
std::string Quoted(const std::string& text);

// "a, b or c".
std::string InWords(const std::vector<std::string>& names);

// Refusals of the text that a user gave: "'x' is not a, b or c", "'x' is
// not a whole number from 1 to 100", "'x' is not a number above 0".
std::string NotOneOf(const std::string& text, const std::vector<std::string>& names);
std::string NotWholeNumber(const std::string& text, std::int64_t low, std::int64_t high);
std::string NotAboveZero(const std::string& text);

}  // namespace mirel
