#pragma once

#include <windows.h>

#include <functional>

// Runs a piece of work on a thread of its own while this thread, which owns
// the windows, keeps one window answering (a progress window with its Cancel
// button) and every window painted. Other input waits in the queue meanwhile,
// as it would during work done on this thread. The work calls back into this
// thread through CallOnWindowThread, in order, each call run before the work
// goes on.
class CWorkerThread {
 public:
  CWorkerThread();
  ~CWorkerThread();
  CWorkerThread(const CWorkerThread&) = delete;
  CWorkerThread& operator=(const CWorkerThread&) = delete;

  // Returns once work has ended, rethrowing what it threw; throws
  // std::system_error when no thread can be had. answering gives the window
  // that takes its messages meanwhile, or null for none.
  void Run(const std::function<void()>& work, const std::function<HWND()>& answering);

  // From the work: runs call on the windows' thread; rethrows what it threw.
  void CallOnWindowThread(const std::function<void()>& call) const;

 private:
  static LRESULT CALLBACK CallWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  // The messages of the answering window and every window's painting; the
  // calls of the work run within.
  void PumpFor(HWND hAnswering) const;

  HWND m_hCallWindow = nullptr;  // a message-only window of this thread, which the calls are sent to
};
