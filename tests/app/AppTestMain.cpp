// Starts the program in this process as an ordinary start would (main window
// with a new document), runs the tests against its windows, then ends it.
#include <gtest/gtest.h>

#include "Mirel.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  AfxWinInit(::GetModuleHandleA(nullptr), {});
  if (!theApp.InitInstance()) {
    std::fprintf(stderr, "The program did not start.\n");
    return 1;
  }
  const int result = RUN_ALL_TESTS();
  theApp.ExitInstance();
  return result;
}
