// The form in a frame smaller than it: scroll bars, and the controls moved
// by them, by the wheel and back.
#include <gtest/gtest.h>

#include <windows.h>

#include "MirelView.h"
#include "WindowDriver.h"
#include "framework/FrameWnd.h"
#include "resource.h"

namespace apptest {
namespace {

RECT RectInView(int nID) {
  RECT rect{};
  ::GetWindowRect(::GetDlgItem(View().m_hWnd, nID), &rect);
  ::MapWindowPoints(nullptr, View().m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

SCROLLINFO ScrollInfo(int nBar) {
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  ::GetScrollInfo(View().m_hWnd, nBar, &info);
  return info;
}

bool BarShown(LONG styleBit) { return (::GetWindowLongA(View().m_hWnd, GWL_STYLE) & styleBit) != 0; }

// A point inside the view's vertical or horizontal scroll bar, at the track
// after its thumb (a click there pages on), on screen.
POINT AfterTheThumb(LONG idObject) {
  SCROLLBARINFO bar{};
  bar.cbSize = sizeof bar;
  EXPECT_TRUE(::GetScrollBarInfo(View().m_hWnd, idObject, &bar));
  const RECT& r = bar.rcScrollBar;
  return idObject == OBJID_HSCROLL ? POINT{r.left + bar.xyThumbBottom + 4, (r.top + r.bottom) / 2}
                                   : POINT{(r.left + r.right) / 2, r.top + bar.xyThumbBottom + 4};
}

// The frame at a size, put back as it was when the test ends.
class FormScrollTest : public testing::Test {
 protected:
  void SetUp() override {
    m_frame = MainFrame().GetWindowRect();
    StartAfresh();
  }
  void TearDown() override { Resize(m_frame.right - m_frame.left, m_frame.bottom - m_frame.top); }

  static void Resize(int cx, int cy) {
    ::SetWindowPos(MainFrame().m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  RECT m_frame{};
};

TEST_F(FormScrollTest, FittedFrameShowsNoScrollBar) {
  EXPECT_FALSE(BarShown(WS_HSCROLL));
  EXPECT_FALSE(BarShown(WS_VSCROLL));
}

// The wheel and clicks in the bars' tracks bring the far edges of the form
// into view; the bars span the form and page by the view.
TEST_F(FormScrollTest, SmallFrameScrollsToEveryControl) {
  const RECT form = View().GetClientRect();  // the fitted view is just the form
  const RECT save = RectInView(IDC_SAVE_OUTPUT);
  const RECT output = RectInView(IDC_OUTPUT);
  Resize(600, 400);
  const RECT view = View().GetClientRect();
  ASSERT_LT(view.right, save.right) << "Save OutPut to File must start out of view";
  ASSERT_LT(view.bottom, output.bottom);
  ASSERT_TRUE(BarShown(WS_HSCROLL));
  ASSERT_TRUE(BarShown(WS_VSCROLL));
  EXPECT_EQ(ScrollInfo(SB_HORZ).nMax + 1, form.right);
  EXPECT_EQ(ScrollInfo(SB_VERT).nMax + 1, form.bottom);
  EXPECT_EQ(ScrollInfo(SB_HORZ).nPage, static_cast<UINT>(view.right));
  EXPECT_EQ(ScrollInfo(SB_VERT).nPage, static_cast<UINT>(view.bottom));

  // The wheel scrolls the form down, as far as it goes.
  ::SetFocus(::GetDlgItem(View().m_hWnd, IDC_NEW_DATA));
  for (int notch = 0; notch < 40 && ScrollInfo(SB_VERT).nPos + view.bottom < form.bottom; ++notch) {
    SendWheel(AfterTheThumb(OBJID_VSCROLL), -1);
    PumpMessages();
  }
  // Clicks in the horizontal track, right of the thumb, page to the right.
  for (int click = 0; click < 10 && ScrollInfo(SB_HORZ).nPos + view.right < form.right; ++click) {
    SendClickAt(AfterTheThumb(OBJID_HSCROLL));
    PumpMessages();
  }
  const SIZE scrolled{form.right - view.right, form.bottom - view.bottom};
  EXPECT_EQ(ScrollInfo(SB_HORZ).nPos, scrolled.cx);
  EXPECT_EQ(ScrollInfo(SB_VERT).nPos, scrolled.cy);
  EXPECT_EQ(RectInView(IDC_SAVE_OUTPUT).right, save.right - scrolled.cx);
  EXPECT_EQ(RectInView(IDC_OUTPUT).bottom, output.bottom - scrolled.cy);
  EXPECT_LE(RectInView(IDC_SAVE_OUTPUT).right, view.right);
  EXPECT_LE(RectInView(IDC_OUTPUT).bottom, view.bottom);

  // Back at full size the bars go and every control is where the form puts it.
  Resize(m_frame.right - m_frame.left, m_frame.bottom - m_frame.top);
  EXPECT_FALSE(BarShown(WS_HSCROLL));
  EXPECT_FALSE(BarShown(WS_VSCROLL));
  EXPECT_EQ(RectInView(IDC_SAVE_OUTPUT).left, save.left);
  EXPECT_EQ(RectInView(IDC_OUTPUT).top, output.top);
}

}  // namespace
}  // namespace apptest
