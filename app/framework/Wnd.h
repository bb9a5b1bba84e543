#pragma once

#include <windows.h>

#include <string>

#include "CmdTarget.h"
#include "Window.h"

class CDataExchange;

// A window that this program owns: its messages go through the message map
// of the object, its data is exchanged with controls through DoDataExchange.
// Destroying the object destroys the window.
class CWnd : public CCmdTarget, public CWindow {
 public:
  CWnd() = default;
  ~CWnd() override;

  // The object that owns the window, or null for a window of no object.
  static CWnd* FromHandlePermanent(HWND hWnd);

  BOOL DestroyWindow();

  // Moves data from the controls to the members (TRUE) or back (FALSE);
  // false when a check refused a value.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  // A message box owned by this window; the caption defaults to the application's name.
  int MessageBox(const std::string& text, const char* caption = nullptr, UINT nType = MB_OK) const;

  // Opens the application's help page.
  void OnHelpFinder();

  // Handles keys before they are dispatched; true when used up.
  virtual BOOL PreTranslateMessage(MSG* pMsg);

 protected:
  virtual void DoDataExchange(CDataExchange* pDX);

  // Default processing for a message: DefWindowProc for windows of this
  // program's classes. Dialogs get theirs from the dialog manager.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  // Dispatches a message through the message map; true when handled, with
  // the message's result in result.
  virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // WM_COMMAND: commands from menus and accelerators carry code 0.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

  // After the window is gone.
  virtual void PostNcDestroy();

  // Creates a window of a class registered with WindowProc.
  BOOL CreateEx(DWORD dwExStyle, const char* className, const std::string& windowName, DWORD dwStyle, int x, int y,
                int cx, int cy, HWND hWndParent, HMENU hMenuOrId);

  // Makes hWnd this object's window (and the object its owner).
  void Attach(HWND hWnd);

  static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  // The object whose window is being created on this thread; taken by the first message.
  static void SetCreating(CWnd* pWnd);

 private:
  static CWnd* TakeOwner(HWND hWnd);
  void Detach();
};
