/*
 * Implements the window wrappers that take more than a single forwarded call. The text getters ask
 * for the length, allocate one character more for the terminator and then fetch the text.
 */
#include "Window.h"

#include <richedit.h>

#include <utility>
#include <vector>

std::string CWindow::GetWindowText() const {
  const int length = ::GetWindowTextLengthA(m_hWnd);
  if (length <= 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  const int copied = ::GetWindowTextA(m_hWnd, buffer.data(), length + 1);
  // The length asked for beforehand may be larger than the real one, so the number of characters
  // copied decides.
  return std::string(buffer.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

std::string CComboBox::GetLBText(int nIndex) const {
  const auto length = SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex));
  // CB_ERR is negative and marks an index outside the list; an empty item gives the same empty
  // result.
  if (length == CB_ERR || length <= 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  const auto copied = SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buffer.data()));
  return std::string(buffer.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

RECT CWindow::GetWindowRect() const {
  RECT rect{};
  ::GetWindowRect(m_hWnd, &rect);
  return rect;
}

RECT CWindow::GetClientRect() const {
  RECT rect{};
  ::GetClientRect(m_hWnd, &rect);
  return rect;
}

void CRichEditCtrl::LimitText(LONG nChars) const { SendMessage(EM_EXLIMITTEXT, 0, nChars); }

void CWindow::DiscardPendingInput() const {
  // Covers keyboard, client-area mouse and title bar or border mouse messages; other kinds, such
  // as painting and timers, lie outside these ranges.
  static constexpr std::pair<UINT, UINT> kInputMessages[] = {
      {WM_KEYFIRST, WM_KEYLAST}, {WM_MOUSEFIRST, WM_MOUSELAST}, {WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK}};
  // A window filter takes the window's children too.
  MSG msg{};
  for (const auto& [first, last] : kInputMessages) {
    while (::PeekMessageA(&msg, m_hWnd, first, last, PM_REMOVE)) {
      // dropped
    }
  }
}
