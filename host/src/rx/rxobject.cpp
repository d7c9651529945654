// Runtime classes: descriptors, the class dictionary and the system registry.
#include "host/rx/rxobject.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <string>
#include <vector>
#include <algorithm>

#include "host/win/cstring.h"

#include "host/rx/detail/define.h"
#include "host/rx/detail/protocol.h"
#include "host/sim/sim.h"
#include "host/win/hostname.h"

namespace {

ACHAR* dupText(const ACHAR* s)
{
    if (s == nullptr)
        return nullptr;
    const std::size_t n = std::wcslen(s);
    ACHAR* p = new ACHAR[n + 1];
    std::wmemcpy(p, s, n + 1);
    return p;
}

// Every descriptor, in order of registration.
std::vector<AcRxClass*>& allClasses()
{
    static std::vector<AcRxClass*> classes;
    return classes;
}

// Descriptors of the host's own classes: never deleted by modules.
std::map<std::wstring, bool>& hostClassNames()
{
    static std::map<std::wstring, bool> names;
    return names;
}

}  // namespace

// ---- AcRxObject ------------------------------------------------------------------------

AcRxObject::~AcRxObject() = default;

AcRxClass* AcRxObject::desc()
{
    static AcRxClass* cls = host::rx::hostClass(L"AcRxObject", nullptr, nullptr, nullptr);
    return cls;
}

AcRxClass* AcRxObject::isA() const { return desc(); }

bool AcRxObject::isKindOf(const AcRxClass* cls) const
{
    const AcRxClass* mine = isA();
    return cls != nullptr && mine != nullptr && mine->isDerivedFrom(cls);
}

AcRxObject* AcRxObject::clone() const
{
    AcRxObject* copy = isA() ? isA()->create() : nullptr;
    if (copy != nullptr && copy->copyFrom(this) != Acad::eOk) {
        delete copy;
        copy = nullptr;
    }
    return copy;
}

Acad::ErrorStatus AcRxObject::copyFrom(const AcRxObject* other)
{
    // Classes that can be copied say so by overriding this.
    return other != nullptr && other->isA() == isA() ? Acad::eNotApplicable : Acad::eNotThatKindOfClass;
}

// ---- AcRxClass -------------------------------------------------------------------------

AcRxClass::AcRxClass(const ACHAR* name, const ACHAR* parentName, Constructor cons, const ACHAR* dxfName,
                     const ACHAR* appName, int proxyFlags, AcRxClass** slot)
    : m_name(dupText(name)), m_parentName(dupText(parentName)), m_dxfName(dupText(dxfName)),
      m_appName(dupText(appName)), m_cons(cons), m_proxyFlags(proxyFlags), m_slot(slot)
{
}

AcRxClass::~AcRxClass()
{
    delete[] m_name;
    delete[] m_parentName;
    delete[] m_dxfName;
    delete[] m_appName;
}

AcRxClass* AcRxClass::desc()
{
    static AcRxClass* cls = host::rx::hostClass(L"AcRxClass", AcRxObject::desc(), nullptr, nullptr);
    return cls;
}

AcRxClass* AcRxClass::isA() const { return desc(); }

bool AcRxClass::isDerivedFrom(const AcRxClass* cls) const
{
    if (cls == nullptr)
        return false;
    for (const AcRxClass* c = this; c != nullptr; c = c->m_parent)
        if (c == cls)
            return true;
    return false;
}

// ---- AcRxDictionary --------------------------------------------------------------------

struct AcRxDictionary::Impl {
    std::map<std::wstring, AcRxObject*> entries;
};

AcRxDictionary::AcRxDictionary() : m_impl(new Impl) {}
AcRxDictionary::~AcRxDictionary() { delete m_impl; }

AcRxClass* AcRxDictionary::desc()
{
    static AcRxClass* cls = host::rx::hostClass(L"AcRxDictionary", AcRxObject::desc(), nullptr, nullptr);
    return cls;
}
AcRxClass* AcRxDictionary::isA() const { return desc(); }
AcRxDictionary* AcRxDictionary::cast(const AcRxObject* p)
{
    return p != nullptr && p->isKindOf(desc()) ? const_cast<AcRxDictionary*>(static_cast<const AcRxDictionary*>(p))
                                               : nullptr;
}

AcRxObject* AcRxDictionary::at(const ACHAR* key) const
{
    if (key == nullptr)
        return nullptr;
    auto it = m_impl->entries.find(key);
    return it == m_impl->entries.end() ? nullptr : it->second;
}

AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* object)
{
    if (key == nullptr)
        return nullptr;
    AcRxObject*& slot = m_impl->entries[key];
    AcRxObject* old = slot;
    slot = object;
    return old;
}

AcRxObject* AcRxDictionary::remove(const ACHAR* key)
{
    if (key == nullptr)
        return nullptr;
    auto it = m_impl->entries.find(key);
    if (it == m_impl->entries.end())
        return nullptr;
    AcRxObject* old = it->second;
    m_impl->entries.erase(it);
    return old;
}

bool AcRxDictionary::has(const ACHAR* key) const { return at(key) != nullptr; }
Adesk::UInt32 AcRxDictionary::numEntries() const { return static_cast<Adesk::UInt32>(m_impl->entries.size()); }

// ---- registry and class system ---------------------------------------------------------

AcRxDictionary* acrxSysRegistry()
{
    static AcRxDictionary* registry = new AcRxDictionary;  // lives for the process
    return registry;
}

AcRxDictionary* acrxClassDictionaryPtr()
{
    static AcRxDictionary* classes = [] {
        AcRxDictionary* d = new AcRxDictionary;  // lives for the process
        acrxSysRegistry()->atPut(ACRX_CLASS_DICTIONARY, d);
        return d;
    }();
    return classes;
}

AcRxClass* host::rx::hostClass(const ACHAR* name, AcRxClass* parent, AcRxClass::Constructor cons,
                               const ACHAR* dxfName)
{
    AcRxDictionary* dict = acrxClassDictionaryPtr();
    if (AcRxClass* existing = static_cast<AcRxClass*>(dict->at(name)))
        return existing;
    AcRxClass* cls = new AcRxClass(name, parent ? parent->name() : nullptr, cons, dxfName, host::kHostName, 0, nullptr);
    cls->linkParent(parent);
    dict->atPut(name, cls);
    allClasses().push_back(cls);
    hostClassNames()[name] = true;
    return cls;
}

AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int proxyFlags,
                        AcRxObject* (*pseudoConstructor)(), const ACHAR* dxfName, const ACHAR* appName,
                        AcRxClass** slot)
{
    if (className == nullptr || *className == 0)
        return nullptr;
    AcRxDictionary* dict = acrxClassDictionaryPtr();
    if (AcRxClass* existing = static_cast<AcRxClass*>(dict->at(className)))
        return existing;
    AcRxClass* cls = new AcRxClass(className, parentClassName, pseudoConstructor, dxfName, appName, proxyFlags, slot);
    if (parentClassName != nullptr)
        cls->linkParent(static_cast<AcRxClass*>(dict->at(parentClassName)));
    dict->atPut(className, cls);
    allClasses().push_back(cls);
    return cls;
}

void deleteAcRxClass(AcRxClass* cls)
{
    if (cls == nullptr || hostClassNames().count(cls->name()) != 0)
        return;
    AcRxDictionary* dict = acrxClassDictionaryPtr();
    if (dict->at(cls->name()) != cls)
        return;
    dict->remove(cls->name());
    auto& all = allClasses();
    all.erase(std::remove(all.begin(), all.end(), cls), all.end());
    // Children keep no dangling parent.
    for (AcRxClass* c : all)
        if (c->myParent() == cls)
            c->linkParent(nullptr);
    host::rx::forgetProtocolOf(cls);
    if (AcRxClass** slot = cls->slot())
        *slot = nullptr;
    delete cls;
}

void acrxBuildClassHierarchy()
{
    for (AcRxClass* cls : allClasses())
        if (cls->parentName() != nullptr)
            cls->linkParent(static_cast<AcRxClass*>(acrxClassDictionaryPtr()->at(cls->parentName())));
}

void acrx_abort(const ACHAR* format, ...)
{
    CString text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    host::sim::record(host::sim::Shown::Note, std::wstring(L"acrx_abort: ") + text.GetString());
    std::fprintf(stderr, "acrx_abort: %ls\n", text.GetString());
    std::abort();
}
