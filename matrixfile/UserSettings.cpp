#include "mirel/UserSettings.h"

#include <charconv>
#include <iterator>
#include <limits>
#include <vector>

#include "MatrixChoice.h"
#include "OptionWords.h"

namespace mirel {
namespace {

[[noreturn]] void Refuse(const std::string& option, const std::string& problem) {
  throw SettingsError(SettingsError::Kind::Value, option + ": " + problem);
}

std::int32_t Within(const std::string& option, std::int64_t value, SettingRange range) {
  if (value < range.low || value > range.high)
    Refuse(option, NotWholeNumber(std::to_string(value), range.low, range.high));
  return static_cast<std::int32_t>(value);
}

std::string Named(const std::string& option, const std::string& text, const std::vector<std::string>& names) {
  std::optional<std::string> name = NameInAnyCase(text, names);
  if (!name) Refuse(option, NotOneOf(text, names));
  return *name;
}

UnscorableTreatment TreatmentNamed(std::string_view name) {
  for (UnscorableTreatment treatment : kUnscorableTreatments)
    if (UnscorableTreatmentName(treatment) == name) return treatment;
  return UnscorableTreatment::Refuse;
}

std::string ShortestText(double value) {
  char text[32];
  const auto written = std::to_chars(std::begin(text), std::end(text), value);
  return std::string(text, written.ptr);
}

}  // namespace

AnalysisSettings CheckedSettings::Analysis() const {
  AnalysisSettings settings;
  settings.m_nGranularity = granularity;
  settings.m_nMatch = match;
  settings.m_nMismatch = mismatch;
  settings.m_nIndel = indel;
  settings.m_nIndelUp = indel;
  settings.m_nMatrix = matrix;
  settings.m_strMatrixName = matrixName;
  settings.m_strDataType = DataTypeName(type);
  if (matrixName == kSelfDefinedMatrixName) settings.m_strMatrixFile = matrixFile;
  return settings;
}

CheckedSettings CheckSettings(const UserSettings& values) {
  CheckedSettings checked;
  const SettingLimits& limits = kSettingLimits;
  checked.type = *FindDataType(Named("--type", values.type, DataTypeNames()));
  checked.granularity = Within("--granularity", values.granularity, limits.granularity);
  checked.match = Within("--match", values.match, limits.match);
  checked.mismatch = Within("--mismatch", values.mismatch, limits.mismatch);
  checked.indel = Within("--indel", values.indel, limits.indel);
  if (values.matrix) checked.matrixName = Named("--matrix", *values.matrix, BuiltinMatrixNames());
  if (values.matrix && values.matrixFile)
    throw SettingsError(SettingsError::Kind::Value, "--matrix excludes --matrix-file");
  if (values.matrixFile) {
    checked.matrixName = kSelfDefinedMatrixName;
    checked.matrixFile = *values.matrixFile;
  }

  RecordOptions& record = checked.record;
  record.allRegions = values.all;
  // A search for every repeat is for whole genomes: ambiguity codes scored
  // as mismatches, records cut at their gaps, and a limited period.
  if (values.all) record.unscorable = UnscorableTreatment::Score;
  if (values.onInvalid)
    record.unscorable = TreatmentNamed(Named("--on-invalid", *values.onInvalid, UnscorableTreatmentNames()));
  if (values.minScore) record.minScore = Within("--min-score", *values.minScore, kMinScoreRange);
  if (values.all) record.maxPeriod = kDefaultMaxPeriod;
  if (values.maxPeriod) record.maxPeriod = Within("--max-period", *values.maxPeriod, kMaxPeriodRange);
  if (values.maxEValue && !(*values.maxEValue > 0 && *values.maxEValue < std::numeric_limits<double>::infinity()))
    Refuse("--max-evalue", NotAboveZero(ShortestText(*values.maxEValue)));

  if (checked.indel >= checked.granularity)
    Refuse("--indel", "must be less than --granularity (" + std::to_string(checked.indel) + " is not below " +
                          std::to_string(checked.granularity) + ")");
  if (checked.type != DataType::Protein && (values.matrix || values.matrixFile))
    Refuse(values.matrix ? "--matrix" : "--matrix-file", "a substitution matrix is used only with --type Protein");
  if (values.maxEValue && !values.all)
    Refuse("--max-evalue", "applies with --all only: the best region has no E-value");

  record.evalues = values.all;
  // The E-value asked for sets how far down a search goes, unless a score does.
  if (values.maxEValue && !values.minScore) record.floorEValue = *values.maxEValue;
  // The best region has no minimum unless one is asked for, so that its
  // reports stay those of the desktop program.
  if (!values.all && values.minScore) record.minBestScore = record.minScore;

  // A report scored with the zeros of a broken matrix file would look like a
  // real result, so such a file is refused.
  if (!LoadMatrix(checked.matrixName, checked.matrixFile, checked.matrix))
    throw SettingsError(SettingsError::Kind::MatrixFile, checked.matrixFile + ": The matrix file is not valid!");
  return checked;
}

}  // namespace mirel
