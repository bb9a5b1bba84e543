// The program's entry point: the application object does the rest.
#include <windows.h>
#include <shellapi.h>

#include "Utf8.h"
#include "WinApp.h"

namespace {

// The arguments after the program's name, in UTF-8: the ANSI ones would lose
// the characters of a file name that the code page lacks.
std::vector<std::string> Arguments() {
  int count = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; argv != nullptr && i < count; ++i) args.push_back(Utf8FromWide(argv[i]));
  ::LocalFree(argv);
  return args;
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
  AfxWinInit(hInstance, Arguments());
  CWinApp* app = AfxGetApp();
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}
