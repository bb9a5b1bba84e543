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
  for (DataType type : kDataTypes)
    if (DataTypeName(type) == name) return type;
  return std::nullopt;
}

bool IsNucleotideTypeName(std::string_view name) {
  const std::optional<DataType> type = FindDataType(name);
  return type && IsNucleotide(*type);
}

}  // namespace mirel
