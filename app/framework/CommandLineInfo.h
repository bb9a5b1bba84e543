#pragma once

#include <string>

// What the command line asks for: a new document, a file to open, or (with
// the switch "Embedding" or "Automation" after "/" or "-") serving
// automation clients without a window.
class CCommandLineInfo {
 public:
  enum ShellCommand { FileNew, FileOpen, FileNothing };

  void ParseParam(const std::string& param);

  ShellCommand m_nShellCommand = FileNew;
  std::string m_strFileName;
  bool m_bRunEmbedded = false;
  bool m_bRunAutomated = false;
};
