/*
 * Converts between data types and their names, with DataTypeName as the one source of the spelling
 * for both directions.
 */
#include "mirel/Settings.h"

namespace mirel {

std::string_view DataTypeName(DataType type) {
  switch (type) {
    case DataType::Dna: return "DNA";
    case DataType::Rna: return "RNA";
    case DataType::Protein: break;
  }
  return "Protein";
}

std::optional<DataType> FindDataType(std::string_view name) {
  // A type missing from kDataTypes would never be found here.
  for (DataType type : kDataTypes)
    if (DataTypeName(type) == name) return type;
  return std::nullopt;
}

bool IsNucleotideTypeName(std::string_view name) {
  const std::optional<DataType> type = FindDataType(name);
  // An unknown name gives false, just as "Protein" does.
  return type && IsNucleotide(*type);
}

bool IsNucleotideAmbiguityCode(char c) {
  const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
  return lower != '\0' && kNucleotideAmbiguityCodes.find(lower) != std::string_view::npos;
}

}  // namespace mirel
