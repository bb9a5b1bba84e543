#include "ApplySettings.h"

#include "mirel/MatrixFile.h"

namespace mirel {

bool ApplySettings(AnalysisSettings& settings, const SettingsRequest& request) {
  settings.m_nGranularity = request.granularity;
  settings.m_nMatch = request.match;
  settings.m_nMismatch = request.mismatch;
  settings.m_nIndel = request.indel;
  settings.m_nIndelUp = request.indel;

  settings.m_strDataType = FindDataType(request.dataType) ? request.dataType : DataTypeName(DataType::Dna);
  settings.m_strMatrixFile = request.matrixFile;

  if (request.matrixName == kSelfDefinedMatrixName) {
    settings.m_strMatrixName = kSelfDefinedMatrixName;
    return ReadMatrixFile(settings.m_strMatrixFile, settings.m_nMatrix);
  }
  const ScoreMatrix* builtin = FindBuiltinMatrix(request.matrixName);
  settings.m_strMatrixName = builtin ? request.matrixName : std::string(kDefaultMatrixName);
  settings.m_nMatrix = builtin ? *builtin : *FindBuiltinMatrix(kDefaultMatrixName);
  return true;
}

}  // namespace mirel
