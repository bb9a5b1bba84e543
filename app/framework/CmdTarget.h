#pragma once

#include <windows.h>
#include <oaidl.h>

#include <memory>

#include "MessageMap.h"

class CEmptyDispatch;

// Anything that handles commands through a message map; may also be an
// automation object with an empty dispatch table.
class CCmdTarget {
 public:
  CCmdTarget();
  virtual ~CCmdTarget();
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // Runs the handler that this target's map gives for the command or
  // notification; false when it has none.
  virtual BOOL OnCmdMsg(UINT nID, UINT nCode);

  // The automation interface (after EnableAutomation), or null.
  IDispatch* GetIDispatch(BOOL bAddRef);

  // Called when automation clients have released the last reference.
  virtual void OnFinalRelease();

 protected:
  virtual const MessageMap* GetMessageMap() const;

  // Makes this object answer QueryInterface for IUnknown, IDispatch and iidDispatch.
  void EnableAutomation(const IID& iidDispatch);

 private:
  std::unique_ptr<CEmptyDispatch> m_pDispatch;
};

// A dynamically creatable class: its name and how to make one.
struct CRuntimeClass {
  const char* m_lpszClassName;
  CCmdTarget* (*m_pfnCreateObject)();
};

template <class T>
constexpr CRuntimeClass DynamicCreation(const char* className) {
  return {className, []() -> CCmdTarget* { return new T; }};
}
