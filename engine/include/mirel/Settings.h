#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "mirel/ScoreMatrix.h"

// The analysis settings and the scoring model: what a front end sets, lists
// and checks before it runs an analysis.
namespace mirel {

// The kinds of sequence. Settings hold them by name: "DNA", "RNA", "Protein".
enum class DataType { Dna, Rna, Protein };

inline constexpr DataType kDataTypes[] = {DataType::Dna, DataType::Rna, DataType::Protein};

std::string_view DataTypeName(DataType type);

// The type of exactly that name (letter case counts); nothing for any other text.
std::optional<DataType> FindDataType(std::string_view name);

constexpr bool IsNucleotide(DataType type) { return type != DataType::Protein; }

// Letters that stand for any of several nucleotides (N for any, R for A or G,
// and so on): a nucleotide sequence may hold them, and an analysis that
// scores them scores each as a mismatch with anything, itself included.
inline constexpr std::string_view kNucleotideAmbiguityCodes = "bdhkmnrsvwy";
bool IsNucleotideAmbiguityCode(char c);

// True for exactly the name of a nucleotide type.
bool IsNucleotideTypeName(std::string_view name);

// A built-in substitution matrix: its name and its scores.
struct BuiltinMatrix {
  std::string_view name;
  ScoreMatrix scores;
};

// Every built-in matrix, in the order that lists show them.
std::span<const BuiltinMatrix> BuiltinMatrices();

// The built-in matrix of exactly that name; nothing for any other text.
const ScoreMatrix* FindBuiltinMatrix(std::string_view name);

inline constexpr std::string_view kDefaultMatrixName = "PAM120";
// The name under which settings hold a matrix read from a file.
inline constexpr std::string_view kSelfDefinedMatrixName = "SELF DEFINED";

// What the front ends let the user choose for each number; the indel score
// must, besides, lie below the granularity factor.
struct SettingRange {
  std::int32_t low;
  std::int32_t high;
};
struct SettingLimits {
  SettingRange granularity{-100, -1};
  SettingRange match{1, 100};
  SettingRange mismatch{-100, -1};
  SettingRange indel{-100, -1};
};
inline constexpr SettingLimits kSettingLimits{};

// Every parameter of an analysis. The numbers may hold any signed 32-bit
// values; the engine never assumes the front ends' limits.
struct AnalysisSettings {
  std::int32_t m_nGranularity = -1;
  std::int32_t m_nMatch = 6;
  std::int32_t m_nMismatch = -10;
  std::int32_t m_nIndel = -10;    // move along a row; printed as INDEL
  std::int32_t m_nIndelUp = -10;  // move from the row above; always equals m_nIndel
  ScoreMatrix m_nMatrix;          // the table that m_strMatrixName names
  std::string m_strMatrixName{kDefaultMatrixName};
  std::string m_strDataType = "DNA";
  std::string m_strMatrixFile = "matrix.txt";

  AnalysisSettings();

  // The data type that m_strDataType names; nothing for any other text.
  std::optional<DataType> Type() const { return FindDataType(m_strDataType); }
  bool IsNucleotide() const { return IsNucleotideTypeName(m_strDataType); }
};

// The only way the alignments read scores. a is the residue of the table
// row, b that of the table column; both are normalised residues.
std::int32_t PairScore(const AnalysisSettings& settings, char a, char b);
std::int32_t GapScoreUp(const AnalysisSettings& settings, char a);
std::int32_t GapScoreLeft(const AnalysisSettings& settings, char b);
}  // namespace mirel
