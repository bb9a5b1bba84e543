#pragma once

#include <windows.h>
#include <oaidl.h>

class CCmdTarget;

// IDispatch with an empty dispatch table: no properties, no methods. The
// owner holds it; when clients release their last reference the owner's
// OnFinalRelease runs (which may delete the owner and so this object).
class CEmptyDispatch final : public IDispatch {
 public:
  CEmptyDispatch(CCmdTarget& owner, const IID& iidDispatch) : m_owner(owner), m_iidDispatch(iidDispatch) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT cNames, LCID lcid,
                                          DISPID* dispIds) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispId, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) override;

 private:
  CCmdTarget& m_owner;
  IID m_iidDispatch;
  ULONG m_nRefs = 0;
};
