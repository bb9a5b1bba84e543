/*
 * Sorts parameters into switches, compared without regard to letter case, and one file name.
 */
#include "CommandLineInfo.h"

#include <windows.h>

void CCommandLineInfo::ParseParam(const std::string& param) {
  if (!param.empty() && (param[0] == '/' || param[0] == '-')) {
    const char* flag = param.c_str() + 1;
    if (::lstrcmpiA(flag, "Embedding") == 0) m_bRunEmbedded = true;
    if (::lstrcmpiA(flag, "Automation") == 0) m_bRunAutomated = true;
    if (m_bRunEmbedded || m_bRunAutomated) m_nShellCommand = FileNothing;
    return;
  }
  if (m_strFileName.empty()) {
    // Only the first name is kept, and it doesn't undo FileNothing set by an earlier switch.
    m_strFileName = param;
    if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
  }
}
