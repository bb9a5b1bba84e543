/*
 * Moves values between controls and members, in the direction that m_bSaveAndValidate gives. Each
 * exchange function first prepares its control, which the CDataExchange object remembers. When a
 * value is refused, the message is shown first and Fail then throws, so the exchanges after it
 * don't run and their members keep their old values.
 */
#include "DataExchange.h"

#include <charconv>

#include "FrameworkIds.h"
#include "WinApp.h"
#include "Wnd.h"

HWND CDataExchange::PrepareCtrl(int nIDC) {
  m_hWndLastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
  m_bEditLastControl = false;
  return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hWnd = PrepareCtrl(nIDC);
  // Set after PrepareCtrl, which clears the flag.
  m_bEditLastControl = true;
  return hWnd;
}

void CDataExchange::Fail() {
  if (m_hWndLastControl != nullptr) {
    ::SetFocus(m_hWndLastControl);
    if (m_bEditLastControl) CEdit(m_hWndLastControl).SetSel(0, -1);
  }
  throw Failure{};
}

void AfxMessageBoxForValue(UINT nIDPrompt, const std::string& arg1, const std::string& arg2) {
  AfxMessageBox(AfxFormatString2(nIDPrompt, arg1, arg2), MB_OK | MB_ICONEXCLAMATION);
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value) {
  CWindow control(pDX->PrepareEditCtrl(nIDC));
  if (pDX->m_bSaveAndValidate) {
    value = control.GetWindowText();
  } else {
    control.SetWindowText(value);
  }
}

namespace {

bool ParseInt(const std::string& text, int& value) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const std::size_t last = text.find_last_not_of(" \t");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // from_chars accepts a minus sign but no plus sign, so a leading plus is skipped here.
  if (*begin == '+') ++begin;
  const auto [stop, error] = std::from_chars(begin, end, value);
  // The number must fill the trimmed text: " 12 " gives 12, while "12x" stops at the x and is
  // refused. A number too large for int sets error.
  return error == std::errc() && stop == end;
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  CWindow control(pDX->PrepareEditCtrl(nIDC));
  if (!pDX->m_bSaveAndValidate) {
    control.SetWindowText(std::to_string(value));
    return;
  }
  // Parsed into a local, so a refused text leaves the member unchanged.
  int parsed = 0;
  if (!ParseInt(control.GetWindowText(), parsed)) {
    AfxMessageBoxForValue(AFX_IDP_PARSE_INT);
    pDX->Fail();
  }
  value = parsed;
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  AfxMessageBoxForValue(AFX_IDP_PARSE_INT_RANGE, std::to_string(minVal), std::to_string(maxVal));
  pDX->Fail();
}

void DDX_CBString(CDataExchange* pDX, int nIDC, std::string& value) {
  CComboBox combo(pDX->PrepareCtrl(nIDC));
  if (pDX->m_bSaveAndValidate) {
    value = combo.GetWindowText();
    return;
  }
  // A start index of -1 searches the list from its beginning.
  const auto selected =
      combo.SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str()));
  if (selected == CB_ERR) {
    combo.SetCurSel(-1);  // no item stands for the text
    combo.SetWindowText(value);
  }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWindow& control) {
  // Bound only once: a later pass finds the handle set and leaves it alone.
  if (control.m_hWnd == nullptr) control.m_hWnd = pDX->PrepareCtrl(nIDC);
}
