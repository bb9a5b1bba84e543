// The real Mirel.exe started as a second process: as an automation server,
// with a file named on its command line (any name), with a file it cannot
// open, and asked for its help page.
#include <gtest/gtest.h>

#include <windows.h>
#include <oaidl.h>

#include "ChildProcess.h"
#include "Mirel.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "WindowDriver.h"
#include "framework/FrameworkIds.h"
#include "Utf8.h"
#include "framework/WinApp.h"
#include "resource.h"

namespace apptest {
namespace {

// The class ID as the registry spells it, braces included. The tests join it to "CLSID\\" to make
// key paths and compare it whole with the value under "Mirel.Document\\CLSID", so it has to stand
// for the same class as CLSID_MirelDocument.
const std::string kClsid = "{C8A66287-BFE9-4232-8653-D0742BFBD116}";

// Reads the default value of a key under the current user's Software\Classes. Any failure, a value
// too long for the buffer included, gives "(missing)", so a failed comparison prints something
// readable instead of stopping the test.
std::string ClassesValue(const std::string& key) {
  char value[MAX_PATH * 2] = {};
  LONG size = sizeof value;
  const std::string path = "Software\\Classes\\" + key;
  return ::RegQueryValueA(HKEY_CURRENT_USER, path.c_str(), value, &size) == ERROR_SUCCESS ? std::string(value)
                                                                                         : std::string("(missing)");
}

// Writes the default value of the key, which RegSetValueA creates if it is not there. The size
// passed leaves out the terminating zero.
void SetClassesValue(const std::string& key, const std::string& value) {
  const std::string path = "Software\\Classes\\" + key;
  ::RegSetValueA(HKEY_CURRENT_USER, path.c_str(), REG_SZ, value.c_str(), static_cast<DWORD>(value.size()));
}

// The parameter is the file name that FreshTempPath turns into a full path; the caption expected
// below shows that the file itself is named with "mirel-test-" in front.
class OrdinaryStartTest : public testing::TestWithParam<const char*> {};

// The name reaches the program whole, also where the ANSI code page lacks its characters.
TEST_P(OrdinaryStartTest, OpensTheNamedFileAndRegistersTheProgram) {
  ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Classes\\Mirel.Document");
  const std::string path = FreshTempPath(GetParam());
  WriteFileBytes(path, "acgt\r\nacgt");

  ChildProcess mirel(MIREL_EXE, Quoted(path));
  ASSERT_TRUE(mirel.Started());
  // Exactly one visible window means that the main window is up and no message box stands beside
  // it. The check is an ASSERT because windows[0] is used from here on.
  const std::vector<HWND> windows = mirel.Windows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(CaptionText(windows[0]), "mirel-test-" + std::string(GetParam()) + " - Brantov");
  // The input control is not a child of the frame but of the form, which fills the frame's first
  // pane, so it takes two lookups to reach it.
  HWND hForm = ::GetDlgItem(windows[0], AFX_IDW_PANE_FIRST);
  EXPECT_EQ(RemoteText(::GetDlgItem(hForm, IDC_INPUT)), "acgt\r\nacgt");

  // The Mirel.Document key was deleted before the start, so this value and the CLSID below it can
  // only have been written by this run.
  EXPECT_EQ(ClassesValue("Mirel.Document"), "Mirel Document");
  EXPECT_EQ(ClassesValue("Mirel.Document\\CLSID"), kClsid);
  EXPECT_EQ(ClassesValue("CLSID\\" + kClsid), "Mirel Document");
  EXPECT_EQ(ClassesValue("CLSID\\" + kClsid + "\\ProgID"), "Mirel.Document");
  // The program registers its own path with backslashes, while MIREL_EXE may be written with
  // forward slashes; hence WindowsPath before the quotes.
  EXPECT_EQ(ClassesValue("CLSID\\" + kClsid + "\\LocalServer32"), Quoted(WindowsPath(MIREL_EXE)));

  ::PostMessageA(windows[0], WM_COMMAND, ID_APP_EXIT, 0);
  // The exit command is posted, not sent, so the test does not wait inside the other process's
  // handler. A program that hangs gives STILL_ACTIVE here and fails the comparison.
  EXPECT_EQ(mirel.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(FileNames, OrdinaryStartTest,
                         testing::Values("command-line.txt", "\u03b1\u03b2\u03b3-command-line.txt"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the file names cannot serve. The index follows the order of
                           // the Values above: 0 is "command-line.txt", 1 the Greek name.
                           return std::string(info.index == 0 ? "CodePageName" : "UnicodeName");
                         });

// A missing file, or a folder, named on the command line: the message, then
// the main window with a new document.
struct UnopenableArgumentCase {
  const char* name;
  bool folder;
  // The system error whose text ends the message. Opening a folder as if it were a file fails with
  // ERROR_ACCESS_DENIED, not with a code of its own.
  DWORD error;
};

class UnopenableArgumentTest : public testing::TestWithParam<UnopenableArgumentCase> {};

TEST_P(UnopenableArgumentTest, SaysSoThenShowsTheWindowWithANewDocument) {
  const UnopenableArgumentCase& c = GetParam();
  const std::string path = FreshTempPath(c.name);
  if (c.folder) ::CreateDirectoryW(WideFromUtf8(path).c_str(), nullptr);
  ChildProcess mirel(MIREL_EXE, Quoted(path));
  ASSERT_TRUE(mirel.Started());
  // The message box is modal and comes before the main window, so it is the one window to be seen
  // at this point.
  const std::vector<HWND> windows = mirel.Windows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(RemoteText(windows[0]), "Mirel");
  // 0xFFFF is the ID of the control in a message box that holds the message text.
  EXPECT_EQ(RemoteText(::GetDlgItem(windows[0], 0xFFFF)),
            "Failed to open document.\n\n" + path + "\n\n" + AfxSystemErrorText(c.error));
  ::PostMessageA(windows[0], WM_COMMAND, IDOK, 0);
  std::vector<HWND> after;
  // Waits up to 100 times 100 ms, about 10 seconds, for the box to give way to the main window.
  // Until then the list is empty or still holds the box, which the comparison with windows[0]
  // tells apart from a new window.
  for (int wait = 0; wait < 100 && (after.size() != 1 || after[0] == windows[0]); ++wait) {
    ::Sleep(100);
    after = mirel.Windows();
  }
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(CaptionText(after[0]), "New Data - Brantov");
  ::PostMessageA(after[0], WM_COMMAND, ID_APP_EXIT, 0);
  EXPECT_EQ(mirel.WaitForExit(), 0u);
  // Removed only after the program has ended, when it can no longer hold the folder open.
  if (c.folder) ::RemoveDirectoryW(WideFromUtf8(path).c_str());
}

INSTANTIATE_TEST_SUITE_P(Arguments, UnopenableArgumentTest,
                         testing::Values(UnopenableArgumentCase{"no-such-file.txt", false, ERROR_FILE_NOT_FOUND},
                                         UnopenableArgumentCase{"a-folder", true, ERROR_ACCESS_DENIED}),
                         [](const testing::TestParamInfo<UnopenableArgumentCase>& info) {
                           return std::string(info.param.folder ? "Folder" : "MissingFile");
                         });

// Help opens the page that the build puts beside the program.
TEST(AutomationTest, HelpOpensThePageBesideTheProgram) {
  // Made before the program starts, so that it is in place when Help asks for the page.
  BrowserStandIn browser;
  ChildProcess mirel(MIREL_EXE, "");
  ASSERT_TRUE(mirel.Started());
  const std::vector<HWND> windows = mirel.Windows();
  ASSERT_EQ(windows.size(), 1u);
  ::PostMessageA(windows[0], WM_COMMAND, ID_HELP_FINDER, 0);
  const std::string program = WindowsPath(MIREL_EXE);
  // Cuts the four characters of ".exe" and puts ".html" there: "C:\\bin\\Mirel.exe" gives
  // "C:\\bin\\Mirel.html".
  EXPECT_EQ(browser.OpenedPage(), program.substr(0, program.size() - 4) + ".html");
  ::PostMessageA(windows[0], WM_COMMAND, ID_APP_EXIT, 0);
  EXPECT_EQ(mirel.WaitForExit(), 0u);
}

class AutomationServerTest : public testing::TestWithParam<const char*> {};

// The switch starts a server with no window that leaves the registration as
// it is; its object has an empty dispatch table, and releasing it ends the program.
TEST_P(AutomationServerTest, ServesOneObjectWithoutAWindow) {
  // COM starts the program registered here if it finds no running server for the class, so the
  // entry has to name the program under test.
  SetClassesValue("CLSID\\" + kClsid + "\\LocalServer32", Quoted(MIREL_EXE));
  // A marker: an ordinary start would overwrite it with "Mirel Document", so finding it unchanged
  // later proves that the switch kept the program from registering itself.
  SetClassesValue("Mirel.Document", "left alone");

  ChildProcess mirel(MIREL_EXE, GetParam());
  ASSERT_TRUE(mirel.Started());
  IDispatch* pDispatch = nullptr;
  ASSERT_EQ(::CoCreateInstance(CLSID_MirelDocument, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(&pDispatch)),
            S_OK);
  // Checked only once the object exists, when the server is known to be up; earlier, an empty list
  // could just mean a slow start.
  EXPECT_TRUE(mirel.Windows().empty());
  EXPECT_EQ(ClassesValue("Mirel.Document"), "left alone");

  // Starts at 1 so that the 0 expected below must have been written by the call.
  UINT typeInfoCount = 1;
  EXPECT_EQ(pDispatch->GetTypeInfoCount(&typeInfoCount), S_OK);
  EXPECT_EQ(typeInfoCount, 0u);
  // An array of its own, because GetIDsOfNames takes pointers to writable characters and a literal
  // is constant.
  wchar_t name[] = L"Start";
  LPOLESTR names[] = {name};
  DISPID dispId = 0;
  EXPECT_EQ(pDispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &dispId), DISP_E_UNKNOWNNAME);

  // This is the client's only reference, so the server has nothing left to serve and is expected
  // to end by itself with code 0.
  pDispatch->Release();
  EXPECT_EQ(mirel.WaitForExit(), 0u);
  // Puts back the value that an ordinary start registers, in place of the marker.
  SetClassesValue("Mirel.Document", "Mirel Document");
}

// In the program's own process the document answers its dispatch interface
// too; the user's document stays open when such a client lets go of it.
TEST(AutomationTest, DocumentAnswersItsDispatchInterfaces) {
  CDocument* pDoc = theApp.GetDocTemplate()->GetDocument();
  // TRUE asks for a reference of the caller's own, which the Release near the end gives back.
  IDispatch* pDispatch = pDoc->GetIDispatch(TRUE);
  ASSERT_NE(pDispatch, nullptr);
  for (const IID* iid : {&IID_IUnknown, &IID_IDispatch, &IID_IMirel}) {
    IUnknown* pInterface = nullptr;
    // A successful query adds a reference, so each pointer is released at once; otherwise the last
    // Release below would not be the client's last.
    EXPECT_EQ(pDispatch->QueryInterface(*iid, reinterpret_cast<void**>(&pInterface)), S_OK);
    if (pInterface != nullptr) pInterface->Release();
  }
  IUnknown* pOther = nullptr;
  EXPECT_EQ(pDispatch->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&pOther)), E_NOINTERFACE);
  VARIANT result;
  ::VariantInit(&result);
  DISPPARAMS noArguments{};
  // Member 1 is as good as any other number: the dispatch table is empty, so no ID is found.
  EXPECT_EQ(pDispatch->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &noArguments, &result, nullptr,
                              nullptr),
            DISP_E_MEMBERNOTFOUND);
  pDispatch->Release();
  // The same pointer as at the start shows that the client's last Release did not close the
  // document.
  EXPECT_EQ(theApp.GetDocTemplate()->GetDocument(), pDoc);
}

// COM itself adds "-Embedding" when it launches a local server; both spellings have to lead to the
// same behaviour.
INSTANTIATE_TEST_SUITE_P(Switches, AutomationServerTest, testing::Values("/Automation", "-Embedding"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // Skips the leading "/" or "-", which a test name may not contain:
                           // "/Automation" becomes "Automation".
                           return std::string(info.param + 1);
                         });

}  // namespace
}  // namespace apptest
