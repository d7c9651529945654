// The dynamic linker in the system registry: per-module lock and document-awareness
// flags, read back by host::sim (host/sim/dialog.h).
#include <map>

#include "host/rx/dynlink.h"

namespace {

struct AppFlags {
    bool locked = true;
    bool mdiAware = false;
    bool mdiDeclared = false;
};

std::map<const void*, AppFlags>& apps()
{
    static auto* a = new std::map<const void*, AppFlags>;  // lives for the process
    return *a;
}

// The registry holds the linker from the host's start.
const bool registered = [] {
    static AcRxDynamicLinker linker;  // lives for the process
    acrxSysRegistry()->atPut(ACRX_DYNAMIC_LINKER, &linker);
    return true;
}();

}  // namespace

AcRxDynamicLinker* AcRxDynamicLinker::cast(const AcRxObject* p)
{
    return const_cast<AcRxDynamicLinker*>(dynamic_cast<const AcRxDynamicLinker*>(p));
}

bool AcRxDynamicLinker::unlockApplication(void* appId) const
{
    if (appId == nullptr)
        return false;
    apps()[appId].locked = false;
    return true;
}

bool AcRxDynamicLinker::lockApplication(void* appId) const
{
    if (appId == nullptr)
        return false;
    apps()[appId].locked = true;
    return true;
}

bool AcRxDynamicLinker::registerAppMDIAware(void* appId) const
{
    if (appId == nullptr)
        return false;
    apps()[appId].mdiAware = true;
    apps()[appId].mdiDeclared = true;
    return true;
}

bool AcRxDynamicLinker::registerAppNotMDIAware(void* appId) const
{
    if (appId == nullptr)
        return false;
    apps()[appId].mdiAware = false;
    apps()[appId].mdiDeclared = true;
    return true;
}

namespace host::sim {
bool appLocked(const void* appId)
{
    auto it = apps().find(appId);
    return it == apps().end() || it->second.locked;
}
bool appMDIAware(const void* appId)
{
    auto it = apps().find(appId);
    return it != apps().end() && it->second.mdiAware;
}
void forgetApp(const void* appId)
{
    apps().erase(appId);
}
}  // namespace host::sim
