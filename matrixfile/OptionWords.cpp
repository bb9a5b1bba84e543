/*
 * Lists the names that options accept, matches typed text against them and words the refusals. The
 * lists are built from the engine's own tables on each call, so a new entry there shows up in both
 * matching and messages.
 */
#include "OptionWords.h"

#include "mirel/Analysis.h"

namespace mirel {
std::vector<std::string> DataTypeNames() {
  std::vector<std::string> names;
  for (DataType type : kDataTypes) names.emplace_back(DataTypeName(type));
  return names;
}

std::vector<std::string> BuiltinMatrixNames() {
  std::vector<std::string> names;
  for (const BuiltinMatrix& matrix : BuiltinMatrices()) names.emplace_back(matrix.name);
  return names;
}

std::vector<std::string> UnscorableTreatmentNames() {
  std::vector<std::string> names;
  for (UnscorableTreatment treatment : kUnscorableTreatments) names.emplace_back(UnscorableTreatmentName(treatment));
  return names;
}

// Changes only A to Z, whatever the locale; other bytes, such as those of UTF-8 letters, stay as
// they are.
std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Returns the listed spelling rather than the typed one, so that later exact comparisons succeed:
// "dna" gives "DNA" if that is listed.
std::optional<std::string> NameInAnyCase(std::string_view text, const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (LowerCase(name) == LowerCase(text)) return name;
  return std::nullopt;
}

std::string InWords(const std::vector<std::string>& names) {
  std::string words;
  for (std::size_t k = 0; k < names.size(); ++k) {
    // The last name gets " or " and those between get a comma: two names read "a or b", one stands
    // alone, and an empty list gives an empty text.
    if (k > 0) words += k + 1 == names.size() ? " or " : ", ";
    words += names[k];
  }
  return words;
}

std::string NotOneOf(const std::string& text, const std::vector<std::string>& names) {
  return Quoted(text) + " is not " + InWords(names);
}

std::string NotWholeNumber(const std::string& text, std::int64_t low, std::int64_t high) {
  return Quoted(text) + " is not a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

std::string NotAboveZero(const std::string& text) { return Quoted(text) + " is not a number above 0"; }

}  // namespace mirel
