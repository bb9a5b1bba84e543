/*
 * Runs work on a second thread while the calling thread goes on pumping messages, and lets that
 * work call back. Run waits on an event that marks the end of the work and calls PumpFor whenever
 * input arrives first. CallOnWindowThread sends a message to the message-only window, so
 * CallWindowProc runs the call on the thread that constructed the object. Exceptions cross in both
 * directions as exception_ptr, to be rethrown on the side that waits.
 */
#include "WorkerThread.h"

#include <exception>
#include <system_error>
#include <thread>

#include "WinApp.h"

namespace {

constexpr char kCallWindowClass[] = "FrameworkWorkerCalls";
constexpr UINT kCallMessage = WM_APP;

// A call handed across, and what it threw.
struct PendingCall {
  // A reference is enough: SendMessageA returns after the call has run, so the caller's function
  // and this struct on its stack outlive their use.
  const std::function<void()>& call;
  std::exception_ptr failure;
};

}  // namespace

CWorkerThread::CWorkerThread() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  // The class stays registered for the process, so a second object finds it and goes straight to
  // creating its window.
  if (!::GetClassInfoExA(AfxGetInstanceHandle(), kCallWindowClass, &wc)) {
    wc.lpfnWndProc = CallWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = kCallWindowClass;
    ::RegisterClassExA(&wc);
  }
  m_hCallWindow = ::CreateWindowExA(0, kCallWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    AfxGetInstanceHandle(), nullptr);
  if (m_hCallWindow == nullptr) throw std::system_error(static_cast<int>(::GetLastError()), std::system_category());
}

CWorkerThread::~CWorkerThread() { ::DestroyWindow(m_hCallWindow); }

LRESULT CALLBACK CWorkerThread::CallWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kCallMessage) return ::DefWindowProcA(hWnd, message, wParam, lParam);
  auto* pending = reinterpret_cast<PendingCall*>(lParam);
  try {
    pending->call();
  } catch (...) {
    // An exception must not unwind through the system code that called this procedure; the sender
    // rethrows it on its own thread.
    pending->failure = std::current_exception();
  }
  return 0;
}

void CWorkerThread::CallOnWindowThread(const std::function<void()>& call) const {
  PendingCall pending{call, nullptr};
  ::SendMessageA(m_hCallWindow, kCallMessage, 0, reinterpret_cast<LPARAM>(&pending));
  if (pending.failure) std::rethrow_exception(pending.failure);
}

void CWorkerThread::Run(const std::function<void()>& work, const std::function<HWND()>& answering) {
  HANDLE hDone = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (hDone == nullptr) throw std::system_error(static_cast<int>(::GetLastError()), std::system_category());
  std::exception_ptr failure;
  try {
    std::thread worker([&] {
      try {
        work();
      } catch (...) {
        failure = std::current_exception();
      }
      ::SetEvent(hDone);
    });
    while (::MsgWaitForMultipleObjects(1, &hDone, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) PumpFor(answering());
    // The event is set a moment before the thread function returns. Joining waits for that return,
    // so the handle is closed and failure is read after the thread has finished with both.
    worker.join();
  } catch (...) {
    ::CloseHandle(hDone);
    throw;
  }
  ::CloseHandle(hDone);
  if (failure) std::rethrow_exception(failure);
}

void CWorkerThread::PumpFor(HWND hAnswering) const {
  MSG msg{};
  // Any look at the queue runs the calls sent meanwhile; without an
  // answering window only the call window's own messages are taken.
  const HWND hTaken = hAnswering != nullptr ? hAnswering : m_hCallWindow;
  while (::PeekMessageA(&msg, hTaken, 0, 0, PM_REMOVE)) {
    // A message that IsDialogMessageA takes, such as Tab moving the focus, has been processed
    // already; dispatching it again would handle it twice.
    if (hAnswering != nullptr && ::IsDialogMessageA(hAnswering, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  while (::PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) ::DispatchMessageA(&msg);
}
