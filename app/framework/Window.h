#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

// A window handle with the operations the program uses, each one Win32 call.
// It owns nothing: copying it copies the handle.
class CWindow {
 public:
  CWindow() = default;
  explicit CWindow(HWND hWnd) : m_hWnd(hWnd) {}

  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  CWindow GetDlgItem(int nID) const { return CWindow(::GetDlgItem(m_hWnd, nID)); }
  // A control's text as a signed decimal integer; 0 when it holds none.
  int GetDlgItemInt(int nID) const { return static_cast<int>(::GetDlgItemInt(m_hWnd, nID, nullptr, TRUE)); }
  void SetDlgItemInt(int nID, int value) const { ::SetDlgItemInt(m_hWnd, nID, static_cast<UINT>(value), TRUE); }

  BOOL ShowWindow(int nCmdShow) const { return ::ShowWindow(m_hWnd, nCmdShow); }
  void UpdateWindow() const { ::UpdateWindow(m_hWnd); }
  BOOL EnableWindow(BOOL bEnable) const { return ::EnableWindow(m_hWnd, bEnable); }
  CWindow SetFocus() const { return CWindow(::SetFocus(m_hWnd)); }

  // For a dialog (a form too): the focus to one of its controls, or to the
  // next in tab order, with the dialog's default button kept right.
  void GotoDlgCtrl(CWindow control) const {
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control.m_hWnd), TRUE);
  }
  void NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, FALSE); }

  // Removes the mouse and keyboard messages that wait for this window and
  // its children: input that came while the window could not take it.
  void DiscardPendingInput() const;

  void SetWindowText(const std::string& text) const { ::SetWindowTextA(m_hWnd, text.c_str()); }
  // The whole text, whatever its length.
  std::string GetWindowText() const;

  RECT GetWindowRect() const;
  RECT GetClientRect() const;

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
  }

  HWND m_hWnd = nullptr;
};

// Controls: a handle whose messages have names.
class CEdit : public CWindow {
 public:
  using CWindow::CWindow;
  void SetSel(int nStart, int nEnd) const { SendMessage(EM_SETSEL, static_cast<WPARAM>(nStart), nEnd); }
  // The clipboard commands, at the control's selection.
  void Copy() const { SendMessage(WM_COPY); }
  void Cut() const { SendMessage(WM_CUT); }
  void Paste() const { SendMessage(WM_PASTE); }
};

class CRichEditCtrl : public CEdit {
 public:
  using CEdit::CEdit;
  // Lets the control hold any amount of text, not just what it takes by default.
  void LimitText(LONG nChars) const;
};

class CProgressCtrl : public CWindow {
 public:
  using CWindow::CWindow;
  void SetRange(short nLower, short nUpper) const { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
  int SetPos(int nPos) const { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos))); }
};

class CComboBox : public CWindow {
 public:
  using CWindow::CWindow;
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int nSelect) const { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
  // The text of list item nIndex; empty for an index outside the list.
  std::string GetLBText(int nIndex) const;
};
