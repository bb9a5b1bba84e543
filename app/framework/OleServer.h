#pragma once

#include <windows.h>
#include <objbase.h>

class CSingleDocTemplate;

// OLE for the program's thread; AfxOleTerm undoes it (and revokes the class factories).
BOOL AfxOleInit();
void AfxOleTerm();

// Objects handed to automation clients keep the program running. When the
// last lock goes while no user controls the program, it ends.
void AfxOleLockApp();
void AfxOleUnlockApp();

enum OLE_APPTYPE { OAT_DISPATCH_OBJECT };

// The class factory of the program's automation objects: each object is a
// new document of the template, with its frame and view not shown.
class COleTemplateServer final : public IClassFactory {
 public:
  COleTemplateServer() = default;
  COleTemplateServer(const COleTemplateServer&) = delete;
  COleTemplateServer& operator=(const COleTemplateServer&) = delete;

  // bMultiInstance: one program instance per object.
  void ConnectTemplate(REFCLSID clsid, CSingleDocTemplate* pDocTemplate, BOOL bMultiInstance);
  // Writes the registration for the current user: the registry type ID and
  // name of the document string, the class ID and this program's path.
  BOOL UpdateRegistry(OLE_APPTYPE nAppType = OAT_DISPATCH_OBJECT) const;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // lives as long as the application
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL fLock) override;

  // Offers every connected factory to automation clients.
  static BOOL RegisterAll();
  static void RevokeAll();

 private:
  CLSID m_clsid{};
  CSingleDocTemplate* m_pDocTemplate = nullptr;
  BOOL m_bMultiInstance = FALSE;
  DWORD m_dwRegister = 0;
};

using COleObjectFactory = COleTemplateServer;
