/*
 * Answers COM clients as an automation object without members: lookups and calls end in an error
 * code, and the count of type descriptions is zero. The reference count starts at zero and does
 * not own the object; when it falls back to zero, m_owner is told through OnFinalRelease and
 * decides what goes.
 */
#include "EmptyDispatch.h"

#include "CmdTarget.h"

HRESULT STDMETHODCALLTYPE CEmptyDispatch::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, m_iidDispatch)) {
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CEmptyDispatch::AddRef() { return ++m_nRefs; }

ULONG STDMETHODCALLTYPE CEmptyDispatch::Release() {
  // Kept in a local because OnFinalRelease may destroy m_nRefs before the return.
  const ULONG remaining = --m_nRefs;
  if (remaining == 0) m_owner.OnFinalRelease();  // this object may be gone from here on
  return remaining;
}

HRESULT STDMETHODCALLTYPE CEmptyDispatch::GetTypeInfoCount(UINT* pctinfo) {
  if (pctinfo == nullptr) return E_POINTER;
  *pctinfo = 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CEmptyDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
  if (ppTInfo != nullptr) *ppTInfo = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT STDMETHODCALLTYPE CEmptyDispatch::GetIDsOfNames(REFIID, LPOLESTR*, UINT cNames, LCID, DISPID* dispIds) {
  // A client that ignores the error code still finds DISPID_UNKNOWN for each name.
  for (UINT i = 0; dispIds != nullptr && i < cNames; ++i) dispIds[i] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

HRESULT STDMETHODCALLTYPE CEmptyDispatch::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                                 UINT*) {
  return DISP_E_MEMBERNOTFOUND;
}
