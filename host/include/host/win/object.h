// The framework's root class and its runtime classes: CObject, CRuntimeClass, the
// RUNTIME_CLASS / DECLARE_ / IMPLEMENT_ macros (dynamic, dynamic creation, serial) and
// a minimal CDumpContext that writes to the debugger.
//
// Every class implemented with IMPLEMENT_DYNAMIC, IMPLEMENT_DYNCREATE or
// IMPLEMENT_SERIAL is entered in one process-wide list while its module is loaded, so
// CRuntimeClass::FromName and CRuntimeClass::CreateObject(name) find it by its class
// name (case-sensitive). A module's classes leave the list when it is unloaded.
//
// CArchive is only declared here; Serialize takes it by reference.
#pragma once

#include <type_traits>

#include "host/win/types.h"

class CObject;
class CArchive;
class CDumpContext;

// A class's runtime description. An aggregate, so that the IMPLEMENT_ macros define
// each class's description as constant data. The description of a class lives as long
// as the module that defines it.
struct CRuntimeClass {
    LPCSTR m_lpszClassName;            // the class name as written in the source
    int m_nObjectSize;                 // sizeof the class
    UINT m_wSchema;                    // schema number; 0xFFFF for a class that is not serial
    CObject* (*m_pfnCreateObject)();   // null for a class that cannot be created dynamically
    CRuntimeClass* m_pBaseClass;       // the base class's description; null for CObject

    // A new object of the class, which the caller deletes; null (with a debugger note)
    // when the class cannot be created dynamically or its constructor throws.
    CObject* CreateObject();
    // TRUE when this class is pBaseClass or derives from it; FALSE for a null class.
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // The registered class of that name (case-sensitive); null when none is. The
    // description belongs to its module.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
    static CRuntimeClass* FromName(LPCWSTR lpszClassName);
    // A new object of the named class, which the caller deletes; null when no class of
    // that name is registered or it cannot be created dynamically.
    static CObject* CreateObject(LPCSTR lpszClassName);
    static CObject* CreateObject(LPCWSTR lpszClassName);
};

// Enters a class in the process-wide list for as long as this object lives (the
// IMPLEMENT_ macros make one per class, at namespace scope in the class's module).
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
    ~AFX_CLASSINIT();
    AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
    AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;

private:
    CRuntimeClass* m_pClass;
};

// The root of the framework's classes. Objects are not copyable (as in the framework);
// derived classes that need copies define their own.
class CObject {
public:
    virtual ~CObject() = default;

    virtual CRuntimeClass* GetRuntimeClass() const;
    static CRuntimeClass* GetThisClass();
    static CRuntimeClass* _GetBaseClass();

    // TRUE when the object's class is pClass or derives from it.
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    // TRUE when the object's class was implemented with IMPLEMENT_SERIAL.
    BOOL IsSerializable() const;

    // Stores or loads the object's data; CObject itself has none.
    virtual void Serialize(CArchive& ar);
    // Checks the object's invariants; CObject's are always met.
    virtual void AssertValid() const;
    // Writes "a <class name> at $<address>" and a line end.
    virtual void Dump(CDumpContext& dc) const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;

private:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// Diagnostic output. Without a file every insertion goes to the debugger
// (OutputDebugStringW) at once; nothing is buffered.
class CDumpContext {
public:
    CDumpContext() = default;

    int GetDepth() const { return m_nDepth; }
    void SetDepth(int nNewDepth) { m_nDepth = nNewDepth; }
    // Nothing is buffered, so there is nothing to flush.
    void Flush() {}

    CDumpContext& operator<<(LPCWSTR lpsz);  // null writes "(NULL)"
    CDumpContext& operator<<(LPCSTR lpsz);   // in the ANSI code page; null writes "(NULL)"
    CDumpContext& operator<<(const void* lp);  // "$" and the address in hex
    CDumpContext& operator<<(const CObject* pOb);  // the object's Dump; null writes "NULL"
    CDumpContext& operator<<(const CObject& ob);
    // Integers in decimal (LONG and DWORD are int and UINT here).
    CDumpContext& operator<<(int n);
    CDumpContext& operator<<(UINT u);
    CDumpContext& operator<<(long n);
    CDumpContext& operator<<(unsigned long n);
    CDumpContext& operator<<(long long n);
    CDumpContext& operator<<(unsigned long long n);
    CDumpContext& operator<<(double d);
    CDumpContext& operator<<(float f) { return *this << static_cast<double>(f); }
    CDumpContext& operator<<(BYTE by);
    CDumpContext& operator<<(WORD w);

private:
    int m_nDepth = 0;
};

// The process's dump context (to the debugger).
extern CDumpContext afxDump;

// ---- runtime-class macros ---------------------------------------------------------------

#define _RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(&class_name::class##class_name))
#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                                 \
public:                                                             \
    static const CRuntimeClass class##class_name;                   \
    static CRuntimeClass* GetThisClass();                           \
    static CRuntimeClass* _GetBaseClass();                          \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

// The extraction operator is a template over the archive type, so a class can be
// declared serial where the archive is only declared; it is compiled where used.
#define DECLARE_SERIAL(class_name)                                                       \
    DECLARE_DYNCREATE(class_name)                                                        \
    template <class Ar_, class = std::enable_if_t<std::is_same<Ar_, CArchive>::value>>  \
    friend Ar_& operator>>(Ar_& ar, class_name*& pOb)                                    \
    {                                                                                    \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));        \
        return ar;                                                                       \
    }

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)              \
    const CRuntimeClass class_name::class##class_name = {                                 \
        #class_name, static_cast<int>(sizeof(class_name)), static_cast<UINT>(wSchema),    \
        pfnNew, _RUNTIME_CLASS(base_class_name)};                                         \
    CRuntimeClass* class_name::GetThisClass() { return _RUNTIME_CLASS(class_name); }      \
    CRuntimeClass* class_name::_GetBaseClass() { return RUNTIME_CLASS(base_class_name); } \
    CRuntimeClass* class_name::GetRuntimeClass() const { return _RUNTIME_CLASS(class_name); } \
    static AFX_CLASSINIT _init_##class_name(_RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                      \
    CObject* class_name::CreateObject() { return new class_name; }            \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                \
    CObject* class_name::CreateObject() { return new class_name; }            \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)
