#pragma once

#include <vector>

#include "Wnd.h"

// The status bar at the bottom of a frame: a message pane (ID_SEPARATOR)
// that stretches, then indicator panes that show their text while their
// key (Caps Lock, Num Lock, Scroll Lock) is on.
class CStatusBar : public CWnd {
 public:
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

  void SetPaneText(int nIndex, const std::string& text) const;
  std::string GetPaneText(int nIndex) const;

  // Lays the panes out again for the bar's width.
  void RecalcPanes() const;
  void UpdateIndicators() const;

 private:
  struct Pane {
    UINT nID;
    std::string strText;  // an indicator's text
    int cxWidth;
  };
  std::vector<Pane> m_panes;
};
