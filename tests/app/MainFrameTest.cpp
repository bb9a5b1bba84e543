// The main window as start-up leaves it: caption, size, form layout, menu,
// accelerators, status bar, registration; and the progress window's template.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include <atomic>
#include <cstring>

#include "Mirel.h"
#include "MirelView.h"
#include "ProcessDialog.h"
#include "WindowDriver.h"
#include "framework/FrameWnd.h"
#include "framework/FrameworkIds.h"
#include "framework/StatusBar.h"
#include "resource.h"

namespace apptest {
namespace {

// Position and size are converted each on its own, as the dialog manager does.
RECT DialogUnitsToPixels(HWND hDialog, int x, int y, int cx, int cy) {
  // MapDialogRect scales left and right by the dialog's horizontal base unit and top and bottom by
  // the vertical one, so a width travels in the right field and a height in the bottom field.
  RECT units{x, y, cx, cy};
  ::MapDialogRect(hDialog, &units);
  // The edges are added up only after rounding. With a base unit 7 pixels wide, x 3 and cx 3 each
  // map to 5.25, rounded to 5, so right is 10. Mapping the edge 6 directly would give 10.5,
  // rounded to 11, and the comparison would be a pixel off.
  return {units.left, units.top, units.left + units.right, units.top + units.bottom};
}

// The window's rectangle in its parent's client coordinates, the same system as
// DialogUnitsToPixels, so the two can be compared edge by edge. Mapping from nullptr means from
// the screen, and the count of 2 converts both corners of the RECT.
RECT RectInParent(HWND hWnd) {
  RECT rect{};
  ::GetWindowRect(hWnd, &rect);
  ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The buffer starts zeroed, so a failed call gives an empty string, which matches no expected
// class.
std::string ClassName(HWND hWnd) {
  char name[64] = {};
  ::GetClassNameA(hWnd, name, sizeof name);
  return name;
}

// Searches the direct children in Z order and returns the first whose text is exactly equal, or
// nullptr. It serves the labels, which share the id -1 and so can't be told apart by GetDlgItem.
HWND ChildWithText(HWND hParent, const std::string& text) {
  for (HWND hChild = ::GetWindow(hParent, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
    if (WindowText(hChild) == text) return hChild;
  }
  return nullptr;
}

TEST(MainFrameTest, CaptionShowsTheDocumentTitleAndBrantov) {
  // The command runs first so that the caption does not depend on which document an earlier test
  // left open.
  SendCommand(ID_FILE_NEW);
  EXPECT_EQ(WindowText(MainFrame().m_hWnd), "New Data - Brantov");
}

// Created 1200 by 800 pixels, then shrunk so that the view is just the form.
TEST(MainFrameTest, FrameFitsAroundTheFormAndStatusBar) {
  // The size of the form in dialog units. It agrees with the controls listed below: the panes end
  // at 7 + 577 = 584 across and the output pane at 245 + 123 = 368 down, and a margin of 7 makes
  // 591 by 375.
  const RECT form = DialogUnitsToPixels(View().m_hWnd, 0, 0, 591, 375);
  const RECT frame = MainFrame().GetWindowRect();
  EXPECT_LT(frame.right - frame.left, 1200);
  EXPECT_LT(frame.bottom - frame.top, 800);

  const RECT view = View().GetClientRect();
  EXPECT_EQ(view.right, form.right);
  EXPECT_EQ(view.bottom, form.bottom);
  const RECT client = MainFrame().GetClientRect();
  const RECT bar = MainFrame().GetStatusBar()->GetWindowRect();
  EXPECT_EQ(client.right, form.right);
  // The client area holds the form and the status bar and nothing else, so a further bar in the
  // frame would break this sum.
  EXPECT_EQ(client.bottom, form.bottom + (bar.bottom - bar.top));
}

// One row of the expected layout, with position and size in dialog units relative to the form. An
// id of -1 means that the control is found by its text, so such a row must have one. A null text
// leaves the control's text unchecked.
struct FormControl {
  int id;
  const char* className;
  const char* text;
  int x, y, cx, cy;
  DWORD style;  // bits that must be set
  bool clientEdge;
};

TEST(MainFrameTest, FormControlsStandWhereTheTemplateSays) {
  const FormControl controls[] = {
      {IDC_NEW_DATA, "Button", "New Data", 108, 6, 69, 14, WS_TABSTOP, false},
      {IDC_INPUT_DATA, "Button", "Input Data from File", 209, 6, 69, 14, WS_TABSTOP, false},
      {IDC_START, "Button", "Start", 411, 6, 69, 14, WS_TABSTOP, false},
      {IDC_SAVE_OUTPUT, "Button", "Save OutPut to File", 512, 6, 69, 14, WS_TABSTOP, false},
      // A rich edit turns its border into a client edge and shows scroll bars only when needed.
      {IDC_INPUT, "RICHEDIT", nullptr, 7, 43, 577, 180, ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP, true},
      {IDC_OUTPUT, "RICHEDIT", nullptr, 7, 245, 577, 123, ES_MULTILINE | ES_READONLY | WS_TABSTOP, true},
      {IDC_SET_PARAMETERS, "Button", "Set Parameters", 310, 6, 69, 14, WS_TABSTOP, false},
      {-1, "Static", "Input:", 10, 28, 31, 8, 0, false},
      {-1, "Static", "Output:", 7, 231, 31, 8, 0, false},
      {ID_HELP_FINDER, "Button", "Help", 7, 6, 69, 14, WS_TABSTOP, false},
  };
  HWND hForm = View().m_hWnd;
  for (const FormControl& c : controls) {
    SCOPED_TRACE(c.text != nullptr ? c.text : std::to_string(c.id));
    HWND hControl = c.id != -1 ? ::GetDlgItem(hForm, c.id) : ChildWithText(hForm, c.text);
    ASSERT_NE(hControl, nullptr);
    EXPECT_EQ(ClassName(hControl), c.className);
    if (c.text != nullptr) {
      EXPECT_EQ(WindowText(hControl), c.text);
    }
    const RECT expected = DialogUnitsToPixels(hForm, c.x, c.y, c.cx, c.cy);
    const RECT actual = RectInParent(hControl);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
    const auto style = static_cast<DWORD>(::GetWindowLongA(hControl, GWL_STYLE));
    // Only the listed bits are demanded, so additional style bits pass, and a row with style 0
    // demands none. The client edge below is compared both ways: it must be absent where the row
    // says false.
    EXPECT_EQ(style & c.style, c.style);
    const auto exStyle = static_cast<DWORD>(::GetWindowLongA(hControl, GWL_EXSTYLE));
    EXPECT_EQ((exStyle & WS_EX_CLIENTEDGE) != 0, c.clientEdge);
  }
}

TEST(MainFrameTest, TabOrderFollowsTheTemplate) {
  HWND hForm = View().m_hWnd;
  std::vector<int> order;
  // A null start gives the first tab stop. Controls that are hidden, disabled or without
  // WS_TABSTOP are skipped, so the expected list also requires all eight to be visible and
  // enabled.
  HWND hFirst = ::GetNextDlgTabItem(hForm, nullptr, FALSE);
  // The search wraps round at the last control, so the walk ends when it meets the first one
  // again. The limit of 20 ends it even if the order runs into a cycle that leaves the first
  // control out.
  for (HWND h = hFirst; h != nullptr && order.size() < 20;) {
    order.push_back(::GetDlgCtrlID(h));
    h = ::GetNextDlgTabItem(hForm, h, FALSE);
    if (h == hFirst) break;
  }
  EXPECT_EQ(order, (std::vector<int>{IDC_NEW_DATA, IDC_INPUT_DATA, IDC_START, IDC_SAVE_OUTPUT, IDC_INPUT, IDC_OUTPUT,
                                     IDC_SET_PARAMETERS, ID_HELP_FINDER}));
}

TEST(MainFrameTest, MenuCarriesTheCommands) {
  // Where an item stands and what it must hold: popup is the index of the top-level menu, position
  // the index within it, separators included. The text is the raw string, with its ampersand and
  // the tab before the shortcut.
  struct Item {
    int popup;
    int position;
    const char* text;
    UINT id;  // 0 for a separator
  };
  // Every item has its access key, and its shortcut where it has one.
  const Item items[] = {
      {0, 0, "&New Data\tCtrl+N", IDC_NEW_DATA},
      {0, 1, "&Input Data from File...\tCtrl+O", ID_FILE_OPEN},
      {0, 2, "Save &Output to File...\tCtrl+S", IDC_SAVE_OUTPUT},
      {0, 3, "Save &Picture As...", ID_SAVE_PICTURE},
      {0, 4, "", 0},
      {0, 5, "E&xit", ID_APP_EXIT},
      {1, 0, "&Undo\tCtrl+Z", ID_EDIT_UNDO},
      {1, 1, "", 0},
      {1, 2, "Cu&t\tCtrl+X", ID_EDIT_CUT},
      {1, 3, "&Copy\tCtrl+C", ID_EDIT_COPY},
      {1, 4, "&Paste\tCtrl+V", ID_EDIT_PASTE},
      {1, 5, "", 0},
      {1, 6, "Select &All\tCtrl+A", ID_EDIT_SELECT_ALL},
      {2, 0, "&Set Parameters...", IDC_SET_PARAMETERS},
      {2, 1, "S&tart", IDC_START},
      {2, 2, "Find &Every Repeat", ID_FIND_EVERY_REPEAT},
      {3, 0, "&Help\tF1", ID_HELP_FINDER},
      {3, 1, "", 0},
      {3, 2, "&About Mirel", ID_APP_ABOUT},
  };
  HMENU hMenu = ::GetMenu(MainFrame().m_hWnd);
  ASSERT_EQ(::GetMenuItemCount(hMenu), 4);
  const char* popups[] = {"&File", "&Edit", "&Process", "&Help"};
  for (int i = 0; i < 4; ++i) {
    // Zeroed for each menu, so a string that can't be read compares as empty instead of keeping
    // the previous one.
    char text[64] = {};
    ::GetMenuStringA(hMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, popups[i]);
  }
  for (const Item& item : items) {
    HMENU hPopup = ::GetSubMenu(hMenu, item.popup);
    char text[64] = {};
    ::GetMenuStringA(hPopup, static_cast<UINT>(item.position), text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, item.text);
    // GetMenuItemID takes a position and returns 0 for a separator, which is why the separator
    // rows carry 0.
    EXPECT_EQ(::GetMenuItemID(hPopup, item.position), item.id) << item.text;
  }
}

TEST(MainFrameTest, AcceleratorTableHasTheKeys) {
  // The table is loaded from the running test executable, so its resources must include the
  // program's accelerators.
  HACCEL hAccel = ::LoadAcceleratorsA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
  // With a null buffer the call only returns the number of entries. That sizes the vector, and the
  // second call fills it.
  std::vector<ACCEL> table(static_cast<std::size_t>(::CopyAcceleratorTableA(hAccel, nullptr, 0)));
  ::CopyAcceleratorTableA(hAccel, table.data(), static_cast<int>(table.size()));
  std::vector<std::tuple<int, int, int>> actual;
  // FNOINVERT only affects the highlighting of the menu, so it is masked out. An entry stored as
  // FVIRTKEY | FCONTROL | FNOINVERT is 1 + 8 + 2 = 11 and compares as 9, equal to ctrl. The
  // vectors are compared in order, so moving an entry in the table also fails the test.
  for (const ACCEL& a : table) actual.emplace_back(a.fVirt & ~FNOINVERT, a.key, a.cmd);
  const int ctrl = FVIRTKEY | FCONTROL, shift = FVIRTKEY | FSHIFT, alt = FVIRTKEY | FALT;
  EXPECT_EQ(actual, (std::vector<std::tuple<int, int, int>>{
                        {ctrl, 'N', ID_FILE_NEW},        {ctrl, 'O', ID_FILE_OPEN},
                        {ctrl, 'S', ID_FILE_SAVE},       {ctrl, 'Z', ID_EDIT_UNDO},
                        {ctrl, 'X', ID_EDIT_CUT},        {ctrl, 'C', ID_EDIT_COPY},
                        {ctrl, 'V', ID_EDIT_PASTE},      {ctrl, 'A', ID_EDIT_SELECT_ALL},
                        {alt, VK_BACK, ID_EDIT_UNDO},
                        {shift, VK_DELETE, ID_EDIT_CUT}, {ctrl, VK_INSERT, ID_EDIT_COPY},
                        {shift, VK_INSERT, ID_EDIT_PASTE}, {FVIRTKEY, VK_F6, ID_NEXT_PANE},
                        {shift, VK_F6, ID_PREV_PANE}, {FVIRTKEY, VK_F1, ID_HELP_FINDER}}));
}

// Pane 0 holds the message or prompt, and panes 1 to 3 hold the keyboard indicators.
std::string StatusPane(int index) { return MainFrame().GetStatusBar()->GetPaneText(index); }

TEST(MainFrameTest, StatusBarShowsReadyAndTheMenuPrompts) {
  HWND hFrame = MainFrame().m_hWnd;
  EXPECT_EQ(MainFrame().GetStatusBar()->GetDlgCtrlID(), AFX_IDW_STATUS_BAR);
  EXPECT_EQ(MainFrame().GetStatusBar()->SendMessage(SB_GETPARTS), 4);
  EXPECT_EQ(StatusPane(0), "Ready");
  HMENU hFile = ::GetSubMenu(::GetMenu(hFrame), 0);
  // The two commands without a prompt come after two that have one, so an empty pane shows that
  // the old prompt was cleared and not left standing.
  const std::pair<UINT, const char*> prompts[] = {
      {ID_FILE_OPEN, "Open an existing document"},
      {ID_APP_EXIT, "Quit the application; prompts to save documents"},
      {IDC_NEW_DATA, ""},
      {IDC_SAVE_OUTPUT, ""},
  };
  for (const auto& [id, prompt] : prompts) {
    ::SendMessageA(hFrame, WM_MENUSELECT, MAKEWPARAM(id, MF_STRING), reinterpret_cast<LPARAM>(hFile));
    // The message is the one Windows sends as the highlight moves through a menu. It is sent, not
    // posted, so the pane has already changed here.
    EXPECT_EQ(StatusPane(0), prompt);
  }
  ::SendMessageA(hFrame, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  // Flags of 0xFFFF with a null menu handle are how WM_MENUSELECT reports that the menu has
  // closed, and the pane then returns to its idle text.
  EXPECT_EQ(StatusPane(0), "Ready");
}

TEST(MainFrameTest, IndicatorsShowWhileTheirKeysAreOn) {
  const std::tuple<int, int, const char*> indicators[] = {
      {1, VK_CAPITAL, "CAP"}, {2, VK_NUMLOCK, "NUM"}, {3, VK_SCROLL, "SCRL"}};
  // One byte for each virtual key. The current state is read first so that writing the array back
  // changes only the key under test.
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  for (const auto& [pane, key, text] : indicators) {
    // The low bit is the toggle state. The high bit would mean that the key is held down, which
    // the indicators are not about.
    keys[key] = 1;  // toggled on
    ::SetKeyboardState(keys);
    // The panes are brought up to date by the idle update, so it must run after each change of the
    // key state and before the pane is read.
    MainFrame().OnIdleUpdate();
    EXPECT_EQ(StatusPane(pane), text);
    keys[key] = 0;
    ::SetKeyboardState(keys);
    MainFrame().OnIdleUpdate();
    EXPECT_EQ(StatusPane(pane), "");
  }
}

// Replaces the clipboard's contents with the text. The function returns void because ASSERT_TRUE
// leaves it with a plain return.
void PutOnClipboard(const std::string& text) {
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  // CF_TEXT must end in a zero byte, hence the extra one, and the clipboard requires movable
  // memory. Once SetClipboardData succeeds the system owns the block, so it is not freed here.
  HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(::GlobalLock(hText), text.c_str(), text.size() + 1);
  ::GlobalUnlock(hText);
  ::SetClipboardData(CF_TEXT, hText);
  ::CloseClipboard();
}

// Gives an empty string when the clipboard can't be opened or holds no text.
std::string ClipboardText() {
  std::string text;
  if (!::OpenClipboard(nullptr)) return text;
  if (HANDLE hText = ::GetClipboardData(CF_TEXT)) {
    // The handle belongs to the clipboard, so the text is copied out before the clipboard is
    // closed, and the handle is unlocked but not freed.
    text = static_cast<const char*>(::GlobalLock(hText));
    ::GlobalUnlock(hText);
  }
  ::CloseClipboard();
  return text;
}

struct Key {
  UINT vk;
  bool ctrl, shift;
};
const Key kCtrlC{'C', true, false}, kCtrlInsert{VK_INSERT, true, false}, kCtrlX{'X', true, false},
    kShiftDelete{VK_DELETE, false, true}, kCtrlV{'V', true, false}, kShiftInsert{VK_INSERT, false, true},
    kCtrlA{'A', true, false};

// One run of ClipboardKeyTest: the keys are pressed in order with the focus on the given control.
// The last three texts are expected results. A case that copies nothing therefore expects the
// clipboard to keep "ttaagg".
struct ClipboardCase {
  const char* name;
  int focus;  // the control that has the focus
  std::vector<Key> keys;
  const char* input;  // the panes and the clipboard afterwards
  const char* output;
  const char* clipboard;
};

class ClipboardKeyTest : public testing::TestWithParam<ClipboardCase> {};

// The frame translates the keys into commands, which act on the pane that
// has the focus, at its selection. The input pane holds "acgt" with "cg"
// selected, the output pane "report text" with "report" selected, the
// clipboard "ttaagg".
TEST_P(ClipboardKeyTest, ActOnThePaneThatHasTheFocus) {
  const ClipboardCase& c = GetParam();
  StartAfresh();
  View().m_strOutput = "report text";
  // UpdateData(FALSE) writes the view's texts into its controls, so the input pane gets its text
  // after this call and not before it.
  View().UpdateData(FALSE);
  SetPaneText(IDC_INPUT, "acgt");
  PutOnClipboard("ttaagg");
  HWND hFocus = ::GetDlgItem(View().m_hWnd, c.focus);
  // The focus must be set before the selections, because it would replace them. EM_SETSEL then
  // takes start and end offsets: 1 to 3 of "acgt" is "cg", and 0 to 6 of "report text" is
  // "report".
  View().GotoDlgCtrl(CWindow(hFocus));  // which selects the whole text of a pane
  ::SendMessageA(::GetDlgItem(View().m_hWnd, IDC_INPUT), EM_SETSEL, 1, 3);
  ::SendMessageA(::GetDlgItem(View().m_hWnd, IDC_OUTPUT), EM_SETSEL, 0, 6);

  for (const Key& key : c.keys) PressKey(hFocus, key.vk, key.ctrl, key.shift);

  EXPECT_EQ(PaneText(IDC_INPUT), c.input);
  EXPECT_EQ(PaneText(IDC_OUTPUT), c.output);
  EXPECT_EQ(ClipboardText(), c.clipboard);
}

// The expected input follows from the selection "cg" in "acgt". A cut leaves "a" and "t", so "at".
// A paste puts "ttaagg" between them, so "attaaggt". After Ctrl+A the cut takes all four letters
// and leaves the pane empty.
INSTANTIATE_TEST_SUITE_P(
    Keys, ClipboardKeyTest,
    testing::Values(ClipboardCase{"CtrlCInOutput", IDC_OUTPUT, {kCtrlC}, "acgt", "report text", "report"},
                    ClipboardCase{"CtrlInsertInOutput", IDC_OUTPUT, {kCtrlInsert}, "acgt", "report text", "report"},
                    ClipboardCase{"CtrlCInInput", IDC_INPUT, {kCtrlC}, "acgt", "report text", "cg"},
                    ClipboardCase{"CtrlXInInput", IDC_INPUT, {kCtrlX}, "at", "report text", "cg"},
                    ClipboardCase{"ShiftDeleteInInput", IDC_INPUT, {kShiftDelete}, "at", "report text", "cg"},
                    ClipboardCase{"CtrlVInInput", IDC_INPUT, {kCtrlV}, "attaaggt", "report text", "ttaagg"},
                    ClipboardCase{"ShiftInsertInInput", IDC_INPUT, {kShiftInsert}, "attaaggt", "report text", "ttaagg"},
                    ClipboardCase{"CtrlAThenCtrlCInOutput", IDC_OUTPUT, {kCtrlA, kCtrlC}, "acgt", "report text",
                                  "report text"},
                    ClipboardCase{"CtrlAThenCtrlXInInput", IDC_INPUT, {kCtrlA, kCtrlX}, "", "report text", "acgt"},
                    // The output pane is read-only.
                    ClipboardCase{"CtrlXInOutput", IDC_OUTPUT, {kCtrlX}, "acgt", "report text", "ttaagg"},
                    ClipboardCase{"CtrlVInOutput", IDC_OUTPUT, {kCtrlV}, "acgt", "report text", "ttaagg"},
                    // No pane has the focus.
                    ClipboardCase{"CtrlCOnStart", IDC_START, {kCtrlC}, "acgt", "report text", "ttaagg"},
                    ClipboardCase{"CtrlVOnStart", IDC_START, {kCtrlV}, "acgt", "report text", "ttaagg"}),
    [](const testing::TestParamInfo<ClipboardCase>& info) { return std::string(info.param.name); });

// A paste also reads the panes into the texts.
TEST(MainFrameTest, PasteReadsThePanesIntoTheTexts) {
  // Nothing here sets the focus, so the test relies on StartAfresh leaving it in the input pane,
  // where the paste must land.
  StartAfresh();
  PutOnClipboard("ttaagg");
  // This changes only the pane and not m_strOutput, so finding the text there afterwards shows
  // that the paste did the reading. It also shows the pane's CR LF arriving as a single LF.
  SetPaneText(IDC_OUTPUT, "report\r\ntext");
  SendKey('V', true, false);
  PumpMessages();
  EXPECT_EQ(View().m_strInput, "ttaagg");
  EXPECT_EQ(View().m_strOutput, "report\ntext");
}

// Beyond the 32K characters that Windows' rich edit takes by default from a paste.
TEST(MainFrameTest, PasteTakesALongSequenceWhole) {
  StartAfresh();
  const std::string sequence(50000, 'g');
  PutOnClipboard(sequence);
  SendCommand(ID_EDIT_PASTE);
  // The text and the pane are both measured, so a limit in the control and a loss on the way into
  // the view's text would each show.
  EXPECT_EQ(View().m_strInput.size(), sequence.size());
  EXPECT_EQ(PaneText(IDC_INPUT).size(), sequence.size());
}

TEST(MainFrameTest, StartCreatesTheProfileKey) {
  HKEY hProfile = nullptr;
  // RegOpenKeyEx never creates a key, so success means that the key was there before this call.
  EXPECT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Local AppWizard-Generated Applications\\Mirel", 0,
                            KEY_READ, &hProfile),
            ERROR_SUCCESS);
  ::RegCloseKey(hProfile);
}

TEST(ProcessDialogTest, FirstStageTextMakesTheWindowOnce) {
  // The flag is declared before the dialog that is given it, so it is destroyed after the dialog.
  std::atomic<bool> cancel{false};
  CProcessDialog dialog(cancel);
  // Constructing the object makes no window. The first SetStageText does, and later calls reuse
  // it, which the handle saved below is there to prove.
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  dialog.SetStageText("Search Local Alignment");
  HWND hDialog = dialog.m_hWnd;
  ASSERT_NE(hDialog, nullptr);
  EXPECT_EQ(WindowText(hDialog), "Processing");
  EXPECT_TRUE(::IsWindowVisible(hDialog));
  EXPECT_TRUE(::IsWindowEnabled(hDialog));
  EXPECT_EQ(::GetWindow(hDialog, GW_OWNER), MainFrame().m_hWnd);
  const auto style = static_cast<DWORD>(::GetWindowLongA(hDialog, GWL_STYLE));
  EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | DS_MODALFRAME), static_cast<DWORD>(WS_POPUP | WS_CAPTION | DS_MODALFRAME));
  // Without a system menu the caption has no close box, which leaves Cancel as the visible way to
  // stop.
  EXPECT_EQ(style & WS_SYSMENU, 0u);

  HWND hStage = ::GetDlgItem(hDialog, IDC_STAGE);
  EXPECT_EQ(ClassName(hStage), "Edit");
  EXPECT_EQ(WindowText(hStage), "Search Local Alignment");
  const auto stageStyle = static_cast<DWORD>(::GetWindowLongA(hStage, GWL_STYLE));
  // WS_BORDER is in the mask but not in the expected value, so the border must be absent while the
  // other two bits must be set.
  EXPECT_EQ(stageStyle & (ES_READONLY | WS_TABSTOP | WS_BORDER), static_cast<DWORD>(ES_READONLY | WS_TABSTOP));
  const RECT stage = RectInParent(hStage);
  const RECT stageExpected = DialogUnitsToPixels(hDialog, 7, 7, 116, 14);
  EXPECT_EQ(stage.right - stage.left, stageExpected.right - stageExpected.left);

  HWND hBar = ::GetDlgItem(hDialog, IDC_PROGRESS);
  EXPECT_EQ(ClassName(hBar), "msctls_progress32");
  PBRANGE range{};
  ::SendMessageA(hBar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  EXPECT_EQ(range.iLow, 0);
  EXPECT_EQ(range.iHigh, 100);
  EXPECT_EQ(::SendMessageA(hBar, PBM_GETPOS, 0, 0), 0);

  dialog.SetPercent(42);
  // The bar's range is 0 to 100, so the percentage is its position without any scaling.
  EXPECT_EQ(::SendMessageA(hBar, PBM_GETPOS, 0, 0), 42);
  dialog.SetStageText("Search Partitions of Subsequence");
  EXPECT_EQ(dialog.m_hWnd, hDialog);
  EXPECT_EQ(WindowText(hStage), "Search Partitions of Subsequence");
  // Its Cancel button asks the run to stop, once.
  HWND hCancel = ::GetDlgItem(hDialog, IDCANCEL);
  ASSERT_NE(hCancel, nullptr);
  EXPECT_EQ(WindowText(hCancel), "Cancel");
  EXPECT_FALSE(cancel);
  ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(hCancel));
  // The message is sent as the button itself would send it and is handled before the call returns,
  // so the flag can be read at once. The click sets the flag and disables the button, but the
  // window stays up until DestroyWindow is called.
  EXPECT_TRUE(cancel);
  EXPECT_FALSE(::IsWindowEnabled(hCancel));
  EXPECT_TRUE(::IsWindowVisible(hDialog));
  dialog.DestroyWindow();
  EXPECT_FALSE(::IsWindow(hDialog));
}

// The report's columns hold: the output pane's font is fixed-width.
TEST(MainFrameTest, OutputPaneHasAFixedWidthFont) {
  CHARFORMATA format{};
  // The structure's size tells the control which version it is filling, so it must be set before
  // the message. SCF_DEFAULT asks for the pane's default font and not that of the selection.
  format.cbSize = sizeof format;
  ::SendMessageA(::GetDlgItem(View().m_hWnd, IDC_OUTPUT), EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  // The low two bits hold the pitch and the high ones the family. FIXED_PITCH | FF_MODERN is 0x31,
  // and masking with 0x03 leaves 1, which is FIXED_PITCH.
  EXPECT_EQ(format.bPitchAndFamily & 0x03, FIXED_PITCH) << format.szFaceName;
}

// Undo in the input pane, from Ctrl+Z and from the menu, takes back what was typed.
TEST(MainFrameTest, UndoTakesBackTyping) {
  for (const bool byKey : {true, false}) {
    StartAfresh();
    SetPaneText(IDC_INPUT, "ac");
    HWND hInput = ::GetDlgItem(View().m_hWnd, IDC_INPUT);
    ::SetFocus(hInput);
    ::SendMessageA(hInput, EM_SETSEL, 2, 2);
    // The caret was put at offset 2, the end of "ac". The virtual key G without Shift types a
    // lower-case letter, so the pane must read "acg" before there is anything to undo.
    PressKey(hInput, 'G', false, false);
    ASSERT_EQ(PaneText(IDC_INPUT), "acg");
    if (byKey) {
      PressKey(hInput, 'Z', true, false);
    } else {
      SendCommand(ID_EDIT_UNDO);
    }
    EXPECT_EQ(PaneText(IDC_INPUT), "ac") << (byKey ? "Ctrl+Z" : "menu");
  }
  ::SendMessageA(::GetDlgItem(View().m_hWnd, IDC_INPUT), EM_SETMODIFY, FALSE, 0);
}

// The Edit menu that the user opens shows what the focused pane can do; an
// accelerator's look at the menu changes nothing.
TEST(MainFrameTest, EditMenuShowsWhatTheFocusedPaneCanDo) {
  StartAfresh();
  View().m_strOutput = "report";
  View().UpdateData(FALSE);
  HWND hFrame = MainFrame().m_hWnd;
  HMENU hEdit = ::GetSubMenu(::GetMenu(hFrame), 1);
  // Reads the item's state by command id from the Edit popup. It reports what the last
  // WM_INITMENUPOPUP left, so each group of checks follows one.
  const auto grayed = [&](UINT nID) { return (::GetMenuState(hEdit, nID, MF_BYCOMMAND) & MF_GRAYED) != 0; };
  View().GotoDlgCtrl(CWindow(::GetDlgItem(View().m_hWnd, IDC_OUTPUT)));  // selects the whole report
  ::SendMessageA(hFrame, WM_ENTERMENULOOP, FALSE, 0);
  ::SendMessageA(hFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hEdit), 1);
  // The report was put there by the program and not typed, so there is nothing to undo.
  EXPECT_TRUE(grayed(ID_EDIT_UNDO));
  EXPECT_TRUE(grayed(ID_EDIT_CUT));  // the output is read-only
  EXPECT_FALSE(grayed(ID_EDIT_COPY));
  EXPECT_TRUE(grayed(ID_EDIT_PASTE));
  EXPECT_FALSE(grayed(ID_EDIT_SELECT_ALL));
  ::SendMessageA(hFrame, WM_EXITMENULOOP, FALSE, 0);
  ::SendMessageA(hFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hEdit), 1);
  // After WM_EXITMENULOOP the same message must enable every item again, including the three that
  // were just gray. TranslateAccelerator also sends WM_INITMENUPOPUP and drops a command whose
  // item is gray, so a stale gray Paste would block Ctrl+V after the focus had moved to the input
  // pane.
  for (const UINT nID :
       std::initializer_list<UINT>{ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_SELECT_ALL}) {
    EXPECT_FALSE(grayed(nID)) << nID;
  }
}

}  // namespace
}  // namespace apptest
