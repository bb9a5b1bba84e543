/*
 * Fills a dialog's combo boxes from a resource that shares the template's number: the bytes are
 * first parsed into one list per control, then each item is sent to its combo box in order.
 */
#include "DialogListItems.h"

#include <algorithm>
#include <cstring>

#include "WinApp.h"

std::vector<DialogListItems> ParseDialogListItems(std::span<const BYTE> data) {
  std::vector<DialogListItems> lists;
  std::size_t at = 0;
  // For example, the bytes E9 03 41 00 00 00 00 give control 1001 with the single item "A": the
  // item ends at offset 3, the empty item at 4 ends the list, and the zero ID at 5 ends the data.
  while (at + sizeof(WORD) <= data.size()) {
    WORD nIDC = 0;
    std::memcpy(&nIDC, data.data() + at, sizeof nIDC);  // the resource compiler aligns nothing here
    at += sizeof nIDC;
    if (nIDC == 0) break;
    DialogListItems& list = lists.emplace_back(DialogListItems{nIDC, {}});
    for (;;) {
      const auto begin = data.begin() + static_cast<std::ptrdiff_t>(at);
      const auto end = std::find(begin, data.end(), BYTE{0});
      if (end == data.end()) return lists;
      // Steps past the zero byte before the test for an empty item, so that the next control ID is
      // read from the right place.
      at = static_cast<std::size_t>(end - data.begin()) + 1;
      if (begin == end) break;
      list.items.emplace_back(begin, end);
    }
  }
  return lists;
}

void AddDialogListItems(HWND hDlg, UINT nIDTemplate) {
  HINSTANCE hInstance = AfxGetInstanceHandle();
  HRSRC hResource = ::FindResourceA(hInstance, MAKEINTRESOURCEA(nIDTemplate), RT_RCDATA);
  if (hResource == nullptr) return;  // a dialog without lists
  const auto* bytes = static_cast<const BYTE*>(::LockResource(::LoadResource(hInstance, hResource)));
  if (bytes == nullptr) return;
  for (const DialogListItems& list : ParseDialogListItems({bytes, ::SizeofResource(hInstance, hResource)})) {
    for (const std::string& item : list.items) {
      ::SendDlgItemMessageA(hDlg, list.nIDC, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
  }
}
