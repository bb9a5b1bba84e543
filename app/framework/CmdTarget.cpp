/*
 * Looks up and runs command handlers in the message map of the object's actual class, and hands
 * out an optional automation interface that the object owns.
 */
#include "CmdTarget.h"

#include "EmptyDispatch.h"

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

const MessageMap* CCmdTarget::GetMessageMap() const {
  // The null base ends the chain in which each derived map points to its base class's map.
  static const MessageMap map{nullptr, {}};
  return &map;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, UINT nCode) {
  const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), WM_COMMAND, nCode, nID);
  const auto* pfn = entry != nullptr ? std::get_if<CommandHandler>(&entry->handler) : nullptr;
  if (pfn == nullptr) return FALSE;
  (this->**pfn)();
  return TRUE;
}

void CCmdTarget::EnableAutomation(const IID& iidDispatch) {
  m_pDispatch = std::make_unique<CEmptyDispatch>(*this, iidDispatch);
}

IDispatch* CCmdTarget::GetIDispatch(BOOL bAddRef) {
  if (!m_pDispatch) return nullptr;
  if (bAddRef) m_pDispatch->AddRef();
  return m_pDispatch.get();
}

void CCmdTarget::OnFinalRelease() {}
