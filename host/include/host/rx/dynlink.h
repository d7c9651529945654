// The host's dynamic linker, the service in the system registry under "DynamicLinker"
// (ACRX_DYNAMIC_LINKER) that loads and unloads application modules. A module asks it to
// unlock itself (so that it may be unloaded while the host runs) and declares whether it
// copes with several open documents. Modules are known by the appId the host passes to
// their entry point.
#pragma once

#include "host/rx/rxobject.h"

#define ACRX_DYNAMIC_LINKER L"DynamicLinker"

class AcRxDynamicLinker : public AcRxObject {
public:
    static AcRxDynamicLinker* cast(const AcRxObject* p);

    // A module starts locked (it cannot be unloaded). false for a null appId.
    virtual bool unlockApplication(void* appId) const;
    virtual bool lockApplication(void* appId) const;
    virtual bool isApplicationLocked(const ACHAR* /*name*/) const { return false; }
    // Declares the module aware of several open documents (or not). false for a null appId.
    virtual bool registerAppMDIAware(void* appId) const;
    virtual bool registerAppNotMDIAware(void* appId) const;
};

// The linker as the registry holds it; null when the registry has none.
#define acrxDynamicLinker (AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER)))
