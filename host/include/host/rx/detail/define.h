// Member definitions for the host's own runtime classes (host sources only).
//
// Unlike a module's class, a host class has its descriptor from first use: desc() makes
// and registers it on demand, so no rxInit call is needed and static order is harmless.
#pragma once

#include "host/rx/rxobject.h"

namespace host::rx {
// Registers (once) a host class; the class system owns the descriptor for the process.
AcRxClass* hostClass(const ACHAR* name, AcRxClass* parent, AcRxClass::Constructor cons,
                     const ACHAR* dxfName);
}  // namespace host::rx

#define HOST_RX_DEFINE_MEMBERS_(CLASS_NAME, PARENT_DESC, CONS, DXF)                        \
    AcRxClass* CLASS_NAME::gpDesc = nullptr;                                               \
    AcRxClass* CLASS_NAME::desc()                                                          \
    {                                                                                      \
        if (gpDesc == nullptr)                                                             \
            gpDesc = host::rx::hostClass(L## #CLASS_NAME, PARENT_DESC, CONS, DXF);         \
        return gpDesc;                                                                     \
    }                                                                                      \
    AcRxClass* CLASS_NAME::isA() const { return desc(); }                                  \
    void CLASS_NAME::rxInit() { desc(); }

// A host class without a public default constructor.
#define HOST_RX_NO_CONS(CLASS_NAME, PARENT_CLASS) \
    HOST_RX_DEFINE_MEMBERS_(CLASS_NAME, PARENT_CLASS::desc(), nullptr, nullptr)

// A host class that create() can make; DXF is its drawing-file class name (or nullptr).
#define HOST_RX_CONS(CLASS_NAME, PARENT_CLASS, DXF)                                        \
    static AcRxObject* make##CLASS_NAME##_() { return new CLASS_NAME(); }                  \
    HOST_RX_DEFINE_MEMBERS_(CLASS_NAME, PARENT_CLASS::desc(), make##CLASS_NAME##_, DXF)
