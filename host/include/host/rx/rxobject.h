// Runtime classes: AcRxObject, AcRxClass, the class dictionary and the member macros.
//
// Every class of the host's object model carries a descriptor (AcRxClass) that names it,
// links it to its parent and, when the class has a default constructor, can create an
// instance. Host classes have their descriptor from the start; a module's own classes
// get theirs when their rxInit() runs and lose it with deleteAcRxClass.
//
// The system registry (acrxSysRegistry) is a dictionary of named services; its entry
// "ClassDictionary" (ACRX_CLASS_DICTIONARY) holds every descriptor by class name.
// Neither dictionary owns what it holds: descriptors are owned by the class system.
#pragma once

#include "host/db/errorstatus.h"
#include "host/rx/adesk.h"
#include "host/win/types.h"

class AcRxClass;

class AcRxObject {
public:
    virtual ~AcRxObject();

    static AcRxClass* desc();
    static AcRxObject* cast(const AcRxObject* p) { return const_cast<AcRxObject*>(p); }
    virtual AcRxClass* isA() const;

    // The protocol extension object registered for the class protocolClass on this
    // object's class or its nearest ancestor that has one; null when none. Not owned.
    AcRxObject* x(const AcRxClass* protocolClass) const;

    // True when this object's class is cls or derives from it; false for null.
    bool isKindOf(const AcRxClass* cls) const;
    // A new object of the same class with this one's contents (copyFrom), or null when
    // the class has no constructor or refuses the copy. The caller owns the result.
    virtual AcRxObject* clone() const;
    // Copies the contents of other (same class) into this object; eNotApplicable for a
    // class that cannot be copied (the default), eNotThatKindOfClass for another class.
    virtual Acad::ErrorStatus copyFrom(const AcRxObject* other);

protected:
    AcRxObject() = default;
    AcRxObject(const AcRxObject&) = default;
    AcRxObject& operator=(const AcRxObject&) = default;
};

class AcRxClass : public AcRxObject {
public:
    typedef AcRxObject* (*Constructor)();

    static AcRxClass* desc();
    virtual AcRxClass* isA() const;

    const ACHAR* name() const { return m_name; }
    const ACHAR* dxfName() const { return m_dxfName; }
    const ACHAR* appName() const { return m_appName; }
    // The parent class; null for AcRxObject, and for a class whose parent is named but not
    // registered yet (acrxBuildClassHierarchy links it once the parent exists).
    AcRxClass* myParent() const { return m_parent; }
    // True when this class is cls or one of its descendants; false for null.
    bool isDerivedFrom(const AcRxClass* cls) const;
    // A new instance (the caller owns it), or null when the class has no constructor.
    AcRxObject* create() const { return m_cons ? m_cons() : nullptr; }
    Constructor constructor() const { return m_cons; }
    int proxyFlags() const { return m_proxyFlags; }

    // Protocol extension: objects attached to this class under a protocol class. The
    // class does not own them: whoever adds one removes it (delX) before deleting it.
    // addX answers the object it replaced (null when none); delX the object it removed
    // (null when none); queryX the object attached to this class itself (no ancestor
    // search; AcRxObject::x searches ancestors). Null arguments do nothing, answer null.
    AcRxObject* addX(AcRxClass* protocolClass, AcRxObject* protocolObject);
    AcRxObject* delX(AcRxClass* protocolClass);
    AcRxObject* queryX(const AcRxClass* protocolClass) const;

    // For the class system only (newAcRxClass, deleteAcRxClass).
    AcRxClass(const ACHAR* name, const ACHAR* parentName, Constructor cons, const ACHAR* dxfName,
              const ACHAR* appName, int proxyFlags, AcRxClass** slot);
    ~AcRxClass() override;
    AcRxClass(const AcRxClass&) = delete;
    AcRxClass& operator=(const AcRxClass&) = delete;
    const ACHAR* parentName() const { return m_parentName; }
    void linkParent(AcRxClass* parent) { m_parent = parent; }
    AcRxClass** slot() const { return m_slot; }

private:
    ACHAR* m_name;
    ACHAR* m_parentName;
    ACHAR* m_dxfName;
    ACHAR* m_appName;
    AcRxClass* m_parent = nullptr;
    Constructor m_cons;
    int m_proxyFlags;
    AcRxClass** m_slot;  // the class's gpDesc, cleared when the descriptor is deleted
};

// A dictionary of named runtime objects, keys compared exactly. It does not own its
// entries.
class AcRxDictionary : public AcRxObject {
public:
    static AcRxClass* desc();
    static AcRxDictionary* cast(const AcRxObject* p);
    virtual AcRxClass* isA() const;

    AcRxDictionary();
    ~AcRxDictionary() override;
    AcRxDictionary(const AcRxDictionary&) = delete;
    AcRxDictionary& operator=(const AcRxDictionary&) = delete;

    // The entry under key, or null.
    AcRxObject* at(const ACHAR* key) const;
    // Sets the entry; answers the entry it replaced (null when none).
    AcRxObject* atPut(const ACHAR* key, AcRxObject* object);
    // Removes the entry; answers it (null when none).
    AcRxObject* remove(const ACHAR* key);
    bool has(const ACHAR* key) const;
    Adesk::UInt32 numEntries() const;

private:
    struct Impl;
    Impl* m_impl;
};

#define ACRX_CLASS_DICTIONARY L"ClassDictionary"

// The host's system registry. Never null; owned by the host.
AcRxDictionary* acrxSysRegistry();
// The class dictionary (the registry's "ClassDictionary" entry).
AcRxDictionary* acrxClassDictionaryPtr();
#define acrxClassDictionary (acrxClassDictionaryPtr())

// Registers a new class under className with the named parent. The class system owns the
// descriptor; deleteAcRxClass removes it. A name already registered gives the existing
// descriptor unchanged. slot, when given, is cleared when the descriptor is deleted.
AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int proxyFlags = 0,
                        AcRxObject* (*pseudoConstructor)() = nullptr, const ACHAR* dxfName = nullptr,
                        const ACHAR* appName = nullptr, AcRxClass** slot = nullptr);
// Unregisters and deletes a module's class descriptor; host classes are refused.
void deleteAcRxClass(AcRxClass* cls);
// Links every registered class to its parent by name.
void acrxBuildClassHierarchy();
// Stops the host with the formatted message (wide printf rules). Never returns.
[[noreturn]] void acrx_abort(const ACHAR* format, ...);

// ---- member macros ---------------------------------------------------------------------

#define ACRX_DECLARE_MEMBERS(CLASS_NAME)                                                   \
    virtual AcRxClass* isA() const;                                                        \
    static AcRxClass* gpDesc;                                                              \
    static AcRxClass* desc();                                                              \
    static CLASS_NAME* cast(const AcRxObject* inPtr)                                       \
    {                                                                                      \
        return (inPtr == nullptr || !inPtr->isKindOf(CLASS_NAME::desc()))                  \
                   ? nullptr                                                               \
                   : const_cast<CLASS_NAME*>(static_cast<const CLASS_NAME*>(inPtr));       \
    }                                                                                      \
    static void rxInit()

#define ACRX_DEFINE_MEMBERS_COMMON_(CLASS_NAME, PARENT_CLASS, CONS)                        \
    AcRxClass* CLASS_NAME::gpDesc = nullptr;                                               \
    AcRxClass* CLASS_NAME::desc() { return gpDesc; }                                       \
    AcRxClass* CLASS_NAME::isA() const { return desc(); }                                  \
    void CLASS_NAME::rxInit()                                                              \
    {                                                                                      \
        if (gpDesc == nullptr)                                                             \
            gpDesc = newAcRxClass(L## #CLASS_NAME, PARENT_CLASS::desc()->name(), 0, CONS,  \
                                  nullptr, nullptr, &gpDesc);                              \
    }

// A module's class without a constructor (create() answers null).
#define ACRX_NO_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS) \
    ACRX_DEFINE_MEMBERS_COMMON_(CLASS_NAME, PARENT_CLASS, nullptr)

// A module's class with a default constructor. The version number is accepted and unused.
#define ACRX_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, VERNO)                          \
    static AcRxObject* make##CLASS_NAME##_() { return new CLASS_NAME(); }                  \
    ACRX_DEFINE_MEMBERS_COMMON_(CLASS_NAME, PARENT_CLASS, make##CLASS_NAME##_)

#define ACRX_DXF_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, DWG_VERSION, MAINT_VERSION,      \
                                PROXY_FLAGS, DXF_NAME, APP)                                \
    ACRX_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, 0)
