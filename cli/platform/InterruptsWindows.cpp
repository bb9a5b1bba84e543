/*
 * Registers a console control handler that passes the watched events to one stored function. TRUE
 * marks an event as handled, while FALSE leaves it to the next handler.
 */
#include <windows.h>

#include <system_error>

#include "Interrupts.h"

namespace mirel::cli {
namespace {

void (*interruptAction)(int exitCode) = nullptr;

BOOL WINAPI OnConsoleControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      interruptAction(static_cast<int>(STATUS_CONTROL_C_EXIT));
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void WatchInterrupts(void (*onInterrupt)(int exitCode)) {
  // Set first, since the handler may run as soon as it is registered.
  interruptAction = onInterrupt;
  if (!::SetConsoleCtrlHandler(OnConsoleControl, TRUE))
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), "console control handler");
}

}  // namespace mirel::cli
