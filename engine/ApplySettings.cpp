/*
 * Fills the settings field by field, putting defaults in place of unknown names, and then loads
 * the score matrix from a built-in table or a file.
 */
#include "ApplySettings.h"

#include "BuiltinMatrices.h"
#include "matrixfile/ReadMatrixFile.h"

namespace mirel {
namespace {

constexpr const char* kSelfDefined = "SELF DEFINED";

bool IsAcceptedDataType(const std::string& dataType) {
  return dataType == "DNA" || dataType == "RNA" || dataType == "Protein";
}

}  // namespace

bool ApplySettings(AnalysisSettings& settings, std::int32_t granularity, std::int32_t match, std::int32_t mismatch,
                   std::int32_t indel, const std::string& dataType, const std::string& matrixName,
                   const std::string& matrixFile) {
  settings.m_nGranularity = granularity;
  settings.m_nMatch = match;
  settings.m_nMismatch = mismatch;
  settings.m_nIndel = indel;
  settings.m_nIndelUp = indel;

  settings.m_strDataType = IsAcceptedDataType(dataType) ? dataType : "DNA";
  // Stored before the matrix is chosen, because the reader below takes its path from the settings.
  settings.m_strMatrixFile = matrixFile;

  if (matrixName == kSelfDefined) {
    settings.m_strMatrixName = kSelfDefined;
    return ReadMatrixFile(settings.m_strMatrixFile, settings.m_nMatrix);
  }
  const ScoreMatrix* builtin = FindBuiltinMatrix(matrixName);
  // The name and the table fall back together, so a report never names a matrix other than the one
  // loaded here.
  settings.m_strMatrixName = builtin ? matrixName : "PAM120";
  settings.m_nMatrix = builtin ? *builtin : Pam120Matrix();
  return true;
}

}  // namespace mirel
