/*
 * Puts the program's documents within reach of automation clients through COM class factories.
 * ConnectTemplate enters a factory in a shared list, RegisterAll offers the listed ones to COM,
 * and CreateInstance then answers a client by opening a hidden document and handing out its
 * interface. A separate lock count decides when a program that no user controls may end.
 * AfxOleInit has to come before RegisterAll, and AfxOleTerm withdraws the factories before it
 * closes OLE.
 */
#include "OleServer.h"

#include <ole2.h>

#include <string>
#include <vector>

#include "DocTemplate.h"
#include "Document.h"
#include "FrameWnd.h"
#include "WinApp.h"

namespace {

bool g_bOleInitialized = false;
long g_nLocks = 0;

// Holds plain pointers, so a connected factory must stay alive until RevokeAll has emptied the
// list.
std::vector<COleTemplateServer*>& ConnectedFactories() {
  static std::vector<COleTemplateServer*> factories;
  return factories;
}

// HKEY_CURRENT_USER\Software\Classes\<key>, default value text.
bool SetClassesValue(const std::string& key, const std::string& value) {
  HKEY hKey = nullptr;
  const std::string path = "Software\\Classes\\" + key;
  if (::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  // The size of a REG_SZ value includes the terminating null: "abc" is written as 4 bytes.
  const LSTATUS status = ::RegSetValueExA(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          static_cast<DWORD>(value.size() + 1));
  ::RegCloseKey(hKey);
  return status == ERROR_SUCCESS;
}

}  // namespace

BOOL AfxOleInit() {
  // A thread that already had OLE initialized gives S_FALSE, which counts as success here and
  // still needs its own OleUninitialize.
  g_bOleInitialized = SUCCEEDED(::OleInitialize(nullptr));
  return g_bOleInitialized;
}

void AfxOleTerm() {
  // Revoking is itself a COM call, so it has to happen while OLE is still initialized.
  COleTemplateServer::RevokeAll();
  if (g_bOleInitialized) ::OleUninitialize();
  g_bOleInitialized = false;
}

void AfxOleLockApp() { ++g_nLocks; }

void AfxOleUnlockApp() {
  // When the count goes from 1 to 0 without user control, the posted WM_QUIT ends the message loop
  // in CWinApp::Run. Each unlock must pair with an earlier lock, or the count misses 0.
  if (--g_nLocks == 0 && !AfxGetApp()->m_bUserControl) ::PostQuitMessage(0);
}

void COleTemplateServer::ConnectTemplate(REFCLSID clsid, CSingleDocTemplate* pDocTemplate, BOOL bMultiInstance) {
  m_clsid = clsid;
  m_pDocTemplate = pDocTemplate;
  m_bMultiInstance = bMultiInstance;
  ConnectedFactories().push_back(this);
}

BOOL COleTemplateServer::RegisterAll() {
  BOOL allRegistered = TRUE;
  for (COleTemplateServer* factory : ConnectedFactories()) {
    const DWORD flags = factory->m_bMultiInstance ? REGCLS_SINGLEUSE : REGCLS_MULTIPLEUSE;
    // A failure is remembered but does not stop the loop, so the remaining factories are still
    // offered.
    if (FAILED(::CoRegisterClassObject(factory->m_clsid, factory, CLSCTX_LOCAL_SERVER, flags, &factory->m_dwRegister))) {
      allRegistered = FALSE;
    }
  }
  return allRegistered;
}

void COleTemplateServer::RevokeAll() {
  for (COleTemplateServer* factory : ConnectedFactories()) {
    // A cookie of 0 marks a factory that was never registered or is already revoked.
    if (factory->m_dwRegister != 0) ::CoRevokeClassObject(factory->m_dwRegister);
    factory->m_dwRegister = 0;
  }
  ConnectedFactories().clear();
}

BOOL COleTemplateServer::UpdateRegistry(OLE_APPTYPE) const {
  // The braced text form of a GUID has 38 characters, so 39 of these 40 places are used with the
  // terminator.
  wchar_t wideClsid[40] = {};
  ::StringFromGUID2(m_clsid, wideClsid, 40);
  std::string clsid;
  for (const wchar_t* c = wideClsid; *c != 0; ++c) clsid += static_cast<char>(*c);  // a GUID is plain ASCII

  char modulePath[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, modulePath, MAX_PATH);
  const std::string progId = m_pDocTemplate->GetDocString(CSingleDocTemplate::regFileTypeId);
  const std::string typeName = m_pDocTemplate->GetDocString(CSingleDocTemplate::regFileTypeName);
  const std::string clsidKey = "CLSID\\" + clsid;

  // The program ID leads to the class ID, and the class ID leads back to it and to the executable.
  // The quotes keep a path with spaces in one piece. The first write that fails ends the chain,
  // and keys written before it remain.
  return SetClassesValue(progId, typeName) && SetClassesValue(progId + "\\CLSID", clsid) &&
         SetClassesValue(clsidKey, typeName) && SetClassesValue(clsidKey + "\\ProgID", progId) &&
         SetClassesValue(clsidKey + "\\LocalServer32", std::string("\"") + modulePath + "\"");
}

HRESULT STDMETHODCALLTYPE COleTemplateServer::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
    *ppv = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE COleTemplateServer::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
  CDocument* pDoc = m_pDocTemplate->OpenDocumentFile(nullptr, FALSE);
  IDispatch* pDispatch = pDoc != nullptr ? pDoc->GetIDispatch(FALSE) : nullptr;
  if (pDispatch == nullptr) return E_OUTOFMEMORY;
  pDispatch->AddRef();  // the document stays until the client's last release
  // On success this takes the client's own reference, so the temporary one can be dropped whatever
  // the result.
  const HRESULT hr = pDispatch->QueryInterface(riid, ppv);
  pDispatch->Release();  // a refused interface closes the document again
  return hr;
}

HRESULT STDMETHODCALLTYPE COleTemplateServer::LockServer(BOOL fLock) {
  if (fLock) {
    AfxOleLockApp();
  } else {
    AfxOleUnlockApp();
  }
  return S_OK;
}
