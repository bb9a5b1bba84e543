/*
 * Binds each window handle to the CWnd object that owns it and routes the window's messages there.
 * The link is a pointer in the window's GWLP_USERDATA; CreateEx leaves the object in a per-thread
 * slot, and the first message to reach WindowProc or DialogProc moves it into the window. Messages
 * then go through OnWndMsg, WM_COMMAND on to OnCommand, and what stays unhandled gets the default
 * processing. WM_NCDESTROY cuts the link before PostNcDestroy runs.
 */
#include "Wnd.h"

#include "DataExchange.h"
#include "Utf8.h"
#include "WinApp.h"

namespace {
// Messages arrive before CreateWindowExA returns the handle, so the object waits here for the
// first one. One slot per thread keeps windows created at the same time on two threads from taking
// each other's object.
thread_local CWnd* t_pWndCreating = nullptr;
}

CWnd::~CWnd() {
  if (m_hWnd != nullptr) {
    HWND hWnd = m_hWnd;
    Detach();  // the derived parts are gone: no message may reach them
    ::DestroyWindow(hWnd);
  }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  return hWnd != nullptr ? reinterpret_cast<CWnd*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA)) : nullptr;
}

void CWnd::Attach(HWND hWnd) {
  m_hWnd = hWnd;
  ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void CWnd::Detach() {
  if (m_hWnd != nullptr) ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
  m_hWnd = nullptr;
}

void CWnd::SetCreating(CWnd* pWnd) { t_pWndCreating = pWnd; }

CWnd* CWnd::TakeOwner(HWND hWnd) {
  CWnd* pWnd = FromHandlePermanent(hWnd);
  // A window that has an owner keeps it. The slot is emptied on the first take, so a second window
  // created while the first is still handling its creation messages cannot claim the same object.
  if (pWnd == nullptr && t_pWndCreating != nullptr) {
    pWnd = t_pWndCreating;
    t_pWndCreating = nullptr;
    pWnd->Attach(hWnd);
  }
  return pWnd;
}

BOOL CWnd::DestroyWindow() { return m_hWnd != nullptr && ::DestroyWindow(m_hWnd); }

BOOL CWnd::CreateEx(DWORD dwExStyle, const char* className, const std::string& windowName, DWORD dwStyle, int x,
                    int y, int cx, int cy, HWND hWndParent, HMENU hMenuOrId) {
  SetCreating(this);
  HWND hWnd = ::CreateWindowExA(dwExStyle, className, windowName.c_str(), dwStyle, x, y, cx, cy, hWndParent,
                                hMenuOrId, AfxGetInstanceHandle(), nullptr);
  // Creation can fail before any message was sent; a slot left full would give this object to the
  // next window created on the thread.
  SetCreating(nullptr);
  return hWnd != nullptr;
}

LRESULT CALLBACK CWnd::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = TakeOwner(hWnd);
  if (pWnd == nullptr) return ::DefWindowProcA(hWnd, message, wParam, lParam);
  LRESULT result = 0;
  if (!pWnd->OnWndMsg(message, wParam, lParam, result)) result = pWnd->DefWindowProc(message, wParam, lParam);
  // The last message a window gets. The object is detached first and not touched after
  // PostNcDestroy, so an override may delete it: the destructor then finds no handle to destroy.
  if (message == WM_NCDESTROY) {
    pWnd->Detach();
    pWnd->PostNcDestroy();
  }
  return result;
}

INT_PTR CALLBACK CWnd::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = TakeOwner(hWnd);
  if (pWnd == nullptr) return FALSE;
  LRESULT result = 0;
  const bool handled = pWnd->OnWndMsg(message, wParam, lParam, result);
  if (message == WM_NCDESTROY) {
    pWnd->Detach();
    pWnd->PostNcDestroy();
  }
  if (!handled) return FALSE;
  // The dialog manager reads the answer to WM_INITDIALOG from the return value itself; for other
  // messages TRUE means handled and the result is read from DWLP_MSGRESULT.
  if (message == WM_INITDIALOG) return static_cast<INT_PTR>(result);
  ::SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, result);
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_COMMAND) return OnCommand(wParam, lParam) != FALSE;
  const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), message, 0, 0);
  if (entry == nullptr) return false;
  if (const auto* pfnCreate = std::get_if<CreateHandler>(&entry->handler)) {
    result = (this->**pfnCreate)(reinterpret_cast<CREATESTRUCTA*>(lParam));
    return true;
  }
  if (const auto* pfnShow = std::get_if<ShowWindowHandler>(&entry->handler)) {
    (this->**pfnShow)(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
    return false;  // the default processing follows
  }
  return false;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // An accelerator has 1 in the high word and a menu 0, both with lParam 0; the two become code 0,
  // so one map entry serves both. A control passes its window in lParam and keeps its notification
  // code.
  const UINT nCode = lParam != 0 ? HIWORD(wParam) : 0;
  return OnCmdMsg(LOWORD(wParam), nCode);
}

void CWnd::PostNcDestroy() {}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const CDataExchange::Failure&) {
    return FALSE;
  }
  return TRUE;
}

int CWnd::MessageBox(const std::string& text, const char* caption, UINT nType) const {
  const std::string title = caption != nullptr ? std::string(caption) : AfxGetApp()->m_strAppName;
  return ::MessageBoxW(m_hWnd, WideFromUtf8(text).c_str(), WideFromUtf8(title).c_str(), nType);
}

void CWnd::OnHelpFinder() { AfxGetApp()->ShowHelpPage(); }
