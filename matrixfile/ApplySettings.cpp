/*
 * Copies a front end's request into the settings, replacing unknown names with defaults before the
 * matrix is loaded.
 */
#include "ApplySettings.h"

#include "MatrixChoice.h"

namespace mirel {

bool ApplySettings(AnalysisSettings& settings, const SettingsRequest& request) {
  settings.m_nGranularity = request.granularity;
  settings.m_nMatch = request.match;
  settings.m_nMismatch = request.mismatch;
  settings.m_nIndel = request.indel;
  settings.m_nIndelUp = request.indel;

  settings.m_strDataType = FindDataType(request.dataType) ? request.dataType : DataTypeName(DataType::Dna);
  settings.m_strMatrixFile = request.matrixFile;
  const bool known = request.matrixName == kSelfDefinedMatrixName || FindBuiltinMatrix(request.matrixName);
  // Must come before LoadMatrix, which dereferences the built-in lookup unchecked; after this line
  // the name is one that it can load.
  settings.m_strMatrixName = known ? request.matrixName : std::string(kDefaultMatrixName);
  return LoadMatrix(settings.m_strMatrixName, settings.m_strMatrixFile, settings.m_nMatrix);
}

}  // namespace mirel
