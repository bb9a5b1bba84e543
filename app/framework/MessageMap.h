#pragma once

#include <windows.h>

#include <span>
#include <variant>

class CCmdTarget;

// The forms of handler; the form decides how the message's parameters are passed.
using CommandHandler = void (CCmdTarget::*)();
using CreateHandler = int (CCmdTarget::*)(CREATESTRUCTA*);
using ShowWindowHandler = void (CCmdTarget::*)(BOOL, UINT);
using MessageHandler = std::variant<CommandHandler, CreateHandler, ShowWindowHandler>;

// One row of a message map. Commands and control notifications arrive as
// WM_COMMAND with the control's ID and the notification code; menus,
// accelerators and button clicks all carry the code 0.
struct MessageMapEntry {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  MessageHandler handler;
};

// A class's own entries, chained to its base class's map.
struct MessageMap {
  const MessageMap* pBaseMap;
  std::span<const MessageMapEntry> entries;
};

// The first entry for the message, code and ID, searching the class's own
// entries before its bases'.
const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT nMessage, UINT nCode, UINT nID);

template <class T>
MessageMapEntry MapCommand(UINT nID, void (T::*pfn)()) {
  return {WM_COMMAND, 0, nID, static_cast<CommandHandler>(pfn)};
}
template <class T>
MessageMapEntry MapNotify(UINT nCode, UINT nID, void (T::*pfn)()) {
  return {WM_COMMAND, nCode, nID, static_cast<CommandHandler>(pfn)};
}
template <class T>
MessageMapEntry MapBnClicked(UINT nID, void (T::*pfn)()) { return MapNotify(BN_CLICKED, nID, pfn); }
template <class T>
MessageMapEntry MapEnKillFocus(UINT nID, void (T::*pfn)()) { return MapNotify(EN_KILLFOCUS, nID, pfn); }
template <class T>
MessageMapEntry MapCbnSelChange(UINT nID, void (T::*pfn)()) { return MapNotify(CBN_SELCHANGE, nID, pfn); }

template <class T>
MessageMapEntry MapWmCreate(int (T::*pfn)(CREATESTRUCTA*)) {
  return {WM_CREATE, 0, 0, static_cast<CreateHandler>(pfn)};
}
// The handler runs before the default processing of the message.
template <class T>
MessageMapEntry MapWmShowWindow(void (T::*pfn)(BOOL, UINT)) {
  return {WM_SHOWWINDOW, 0, 0, static_cast<ShowWindowHandler>(pfn)};
}
