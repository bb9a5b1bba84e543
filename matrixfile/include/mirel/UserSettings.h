#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "mirel/Analysis.h"

// An analysis's settings made from the values a user gives, each checked,
// the matrix loaded: what the command, the Python module and programs of
// their own run analyses with.
namespace mirel {

// What the record options' numbers may be; the scores' are kSettingLimits.
inline constexpr SettingRange kMinScoreRange{1, std::numeric_limits<std::int32_t>::max()};
inline constexpr SettingRange kMaxPeriodRange{0, std::numeric_limits<std::int32_t>::max()};

// The values as a user gives them, named after the command's options. An
// absent value takes the command's default.
struct UserSettings {
  std::string type = "DNA";  // DNA, RNA or Protein, in any letter case
  std::int64_t granularity = -1;
  std::int64_t match = 6;
  std::int64_t mismatch = -10;
  std::int64_t indel = -10;               // below granularity
  std::optional<std::string> matrix{};      // a built-in matrix's name, in any letter case; Protein only
  std::optional<std::string> matrixFile{};  // a matrix file of the user's own; Protein only, not with matrix
  std::optional<std::string> onInvalid{};   // refuse, split or score, in any letter case
  bool all = false;                       // every repeat instead of the best one
  std::optional<std::int64_t> minScore{};   // from 1
  std::optional<std::int64_t> maxPeriod{};  // from 0, for no limit
  std::optional<double> maxEValue{};        // above 0; with all only
};

// Settings that an analysis runs with as they are.
struct CheckedSettings {
  DataType type = DataType::Dna;
  std::int32_t granularity = -1;
  std::int32_t match = 6;
  std::int32_t mismatch = -10;
  std::int32_t indel = -10;
  std::string matrixName{kDefaultMatrixName};  // a built-in matrix's, or kSelfDefinedMatrixName
  std::string matrixFile;                      // the file read, with kSelfDefinedMatrixName
  ScoreMatrix matrix;                          // the table that matrixName names
  // Every repeat or the best, the distance limit, the minimum score or
  // E-value, and what becomes of letters that the type does not score.
  RecordOptions record;

  // As the engine takes them.
  AnalysisSettings Analysis() const;
};

// What is wrong with a user's values, in words: a value that is refused
// ("--indel: must be less than --granularity (-1 is not below -1)"), or a
// matrix file that cannot be used ("m.txt: The matrix file is not valid!").
class SettingsError : public std::invalid_argument {
 public:
  enum class Kind { Value, MatrixFile };

  SettingsError(Kind kind, const std::string& words) : std::invalid_argument(words), m_kind(kind) {}
  Kind kind() const { return m_kind; }

 private:
  Kind m_kind;
};

// The settings that the values stand for, with the command's defaults: with
// all, a distance limit of kDefaultMaxPeriod, ambiguity codes scored, and a
// minimum score of kDefaultMinScore unless a largest E-value sets how far
// down the search goes; without all, no minimum unless one is given. Throws
// SettingsError for the first value refused, checked in the order of the
// fields, then for an indel score not below the granularity factor, a
// matrix without Protein, a largest E-value without all, and last for a
// matrix file that cannot be read or is not valid.
CheckedSettings CheckSettings(const UserSettings& values);

}  // namespace mirel
