#pragma once

#include <windows.h>

#include <string>

#include "Window.h"

class CWnd;

// One pass of data exchange between a window's controls and its members.
// Saving checks values; a refused value shows its message, puts the focus on
// the control and ends the pass (UpdateData then returns FALSE).
class CDataExchange {
 public:
  struct Failure {};

  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

  // The control nIDC, remembered as the one a failure refers to.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);

  // Focus to the last prepared control (an edit gets its whole text
  // selected), then end the pass.
  [[noreturn]] void Fail();

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;

 private:
  HWND m_hWndLastControl = nullptr;
  bool m_bEditLastControl = false;
};

// Text as it stands, byte for byte. Shown up to its first zero byte.
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
// A signed decimal integer; blanks and tabs around it are allowed.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// On saving, refuses a value outside minVal to maxVal (after it has been stored).
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
// A combo box's text. On loading, selects the first list item that begins
// with the text (letter case ignored), or selects none and puts the text in
// the edit field.
void DDX_CBString(CDataExchange* pDX, int nIDC, std::string& value);
// Binds the control nIDC to a control object.
void DDX_Control(CDataExchange* pDX, int nIDC, CWindow& control);

// The message box of a refused value: exclamation icon, the application's name as caption.
void AfxMessageBoxForValue(UINT nIDPrompt, const std::string& arg1 = {}, const std::string& arg2 = {});
