// Protocol extension of runtime classes: objects attached to a class under a protocol
// class, found by the class or, through AcRxObject::x, by its nearest ancestor.
#include "host/rx/rxobject.h"

#include <map>
#include <utility>

#include "host/rx/detail/protocol.h"
#include "host/sim/sim.h"

namespace {

// (extended class, protocol class) -> attached object, not owned.
std::map<std::pair<const AcRxClass*, const AcRxClass*>, AcRxObject*>& table()
{
    static std::map<std::pair<const AcRxClass*, const AcRxClass*>, AcRxObject*> t;
    return t;
}

// A just-started host has no extension from a module.
const bool kResetHooked = [] {
    host::sim::onReset(20, [] { table().clear(); });
    return true;
}();

}  // namespace

AcRxObject* AcRxClass::addX(AcRxClass* protocolClass, AcRxObject* protocolObject)
{
    if (protocolClass == nullptr || protocolObject == nullptr)
        return nullptr;
    AcRxObject*& slot = table()[{this, protocolClass}];
    AcRxObject* old = slot;
    slot = protocolObject;
    return old;
}

AcRxObject* AcRxClass::delX(AcRxClass* protocolClass)
{
    if (protocolClass == nullptr)
        return nullptr;
    auto it = table().find({this, protocolClass});
    if (it == table().end())
        return nullptr;
    AcRxObject* old = it->second;
    table().erase(it);
    return old;
}

AcRxObject* AcRxClass::queryX(const AcRxClass* protocolClass) const
{
    if (protocolClass == nullptr)
        return nullptr;
    auto it = table().find({this, protocolClass});
    return it == table().end() ? nullptr : it->second;
}

AcRxObject* AcRxObject::x(const AcRxClass* protocolClass) const
{
    for (const AcRxClass* c = isA(); c != nullptr; c = c->myParent())
        if (AcRxObject* found = c->queryX(protocolClass))
            return found;
    return nullptr;
}

void host::rx::forgetProtocolOf(const AcRxClass* cls)
{
    auto& t = table();
    for (auto it = t.begin(); it != t.end();)
        it = (it->first.first == cls || it->first.second == cls) ? t.erase(it) : std::next(it);
}

int host::rx::protocolExtensionCount()
{
    return static_cast<int>(table().size());
}
