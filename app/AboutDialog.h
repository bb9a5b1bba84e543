#pragma once

#include <string>

#include "framework/Dialog.h"

// "About Mirel": the program's version, as its version resource gives it, and its licence.
class CAboutDialog : public CDialog {
 public:
  CAboutDialog();

  BOOL OnInitDialog() override;
};

// The ProductVersion of the program's version resource; empty without one.
std::string ProgramVersion();
