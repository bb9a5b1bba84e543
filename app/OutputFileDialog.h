#pragma once

#include <string>

#include "framework/FileDialog.h"

// The Save As dialog of what the program writes (the report, the picture):
// no name offered, a filter and a default extension, and the input file
// refused inside the dialog, before any question about replacing it, so
// that the user chooses again.
class COutputFileDialog : public CFileDialog {
 public:
  COutputFileDialog(const char* lpszDefExt, const char* lpszFilter, std::string inputPathName);

 protected:
  bool RefuseFileName(const std::string& pathName, HWND hDialog) override;

 private:
  std::string m_strInputPathName;
};
