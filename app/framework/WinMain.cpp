// The program's entry point: the application object does the rest.
#include <windows.h>

#include <cstdlib>

#include "WinApp.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
  AfxWinInit(hInstance, std::vector<std::string>(__argv + 1, __argv + __argc));
  CWinApp* app = AfxGetApp();
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}
