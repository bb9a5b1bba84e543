#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <vector>

// The items a dialog's combo boxes list when it opens. They are kept in the
// resource script as RCDATA with the number of the dialog's template: for
// each combo box its control ID (a 16-bit number), then its items, each
// ended by "\0", then an empty item "\0"; a control ID of 0 ends the data.
struct DialogListItems {
  int nIDC;
  std::vector<std::string> items;
};

// The lists in that layout. Reading stops where the data ends, so data cut
// short gives the lists and items that are complete.
std::vector<DialogListItems> ParseDialogListItems(std::span<const BYTE> data);

// Adds the items of template nIDTemplate's list data, when it has any, to the
// dialog's combo boxes.
void AddDialogListItems(HWND hDlg, UINT nIDTemplate);
