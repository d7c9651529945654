// CObject, CRuntimeClass and CDumpContext: runtime-class tests, the process-wide list of
// registered classes (creation by name) and diagnostic output to the debugger.
#include "host/win/object.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "ansi.h"
#include "host/win/msgbox.h"

namespace {

// Registered classes in order of registration. Kept across sessions: it mirrors which
// modules are loaded, not the state of a session.
struct ClassList {
    // Held for each search or change of classes, since modules may register while other threads
    // look names up.
    std::mutex lock;
    std::vector<CRuntimeClass*> classes;
};

// Built by whichever registration comes first, so AFX_CLASSINIT objects in other files may be
// constructed before this file's own statics.
ClassList& classList()
{
    static ClassList* list = new ClassList;  // never destroyed: modules unregister late
    return *list;
}

void debugText(const std::wstring& text)
{
    OutputDebugStringW(text.c_str());
}

}  // namespace

// ---- CRuntimeClass -----------------------------------------------------------------------

CObject* CRuntimeClass::CreateObject()
{
    // A class without a creation function is reported to the debugger and yields null.
    if (m_pfnCreateObject == nullptr) {
        std::wstring name = host::win::detail::ansiToWide(m_lpszClassName, std::strlen(m_lpszClassName));
        debugText(L"Error: Trying to create object which is not DECLARE_DYNCREATE or DECLARE_SERIAL: " + name +
                  L".\n");
        return nullptr;
    }
    try {
        return (*m_pfnCreateObject)();
    } catch (...) {
        return nullptr;
    }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    if (pBaseClass == nullptr)
        return FALSE;
    // Follows the base links and compares addresses, not names. The walk starts at the class
    // itself, so a class counts as derived from itself.
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass)
        if (c == pBaseClass)
            return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    ClassList& list = classList();
    std::lock_guard<std::mutex> g(list.lock);
    // Case matters, and if two classes share a name, the one registered first is found.
    for (CRuntimeClass* c : list.classes)
        if (std::strcmp(c->m_lpszClassName, lpszClassName) == 0)
            return c;
    return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    // Class names are identifiers of the source: a wide name matches the narrow one
    // character for character; any character beyond ASCII matches no class.
    std::string narrow;
    for (const wchar_t* p = lpszClassName; *p != L'\0'; ++p) {
        // The test for values at or below zero matters where wchar_t is signed, as a negative
        // value would pass the upper bound alone.
        if (*p <= 0 || *p > 0x7F)
            return nullptr;
        narrow.push_back(static_cast<char>(*p));
    }
    return FromName(narrow.c_str());
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    // FromName has released the list's lock by the time it returns, so the creation function may
    // itself look up or register classes. Null means either an unknown name or a failed creation.
    CRuntimeClass* c = FromName(lpszClassName);
    return c == nullptr ? nullptr : c->CreateObject();
}

CObject* CRuntimeClass::CreateObject(LPCWSTR lpszClassName)
{
    CRuntimeClass* c = FromName(lpszClassName);
    return c == nullptr ? nullptr : c->CreateObject();
}

// The object's lifetime is the registration: a static one adds its class when its module is loaded
// and removes it when the module is unloaded.
AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass)
{
    ClassList& list = classList();
    std::lock_guard<std::mutex> g(list.lock);
    list.classes.push_back(pNewClass);
}

AFX_CLASSINIT::~AFX_CLASSINIT()
{
    ClassList& list = classList();
    std::lock_guard<std::mutex> g(list.lock);
    // Searches by pointer, so a class of the same name from another module stays listed; a class
    // no longer in the list is ignored.
    auto it = std::find(list.classes.begin(), list.classes.end(), m_pClass);
    if (it != list.classes.end())
        list.classes.erase(it);
}

// ---- CObject -----------------------------------------------------------------------------

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr,
                                             nullptr};
static AFX_CLASSINIT _init_CObject(_RUNTIME_CLASS(CObject));

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return _RUNTIME_CLASS(CObject);
}

CRuntimeClass* CObject::GetThisClass()
{
    return _RUNTIME_CLASS(CObject);
}

CRuntimeClass* CObject::_GetBaseClass()
{
    return nullptr;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    // GetRuntimeClass is virtual, so the walk starts at the object's actual class, not at CObject.
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const
{
    // Schema 0xFFFF marks a class that cannot be serialized; CObject itself carries it.
    return GetRuntimeClass()->m_wSchema != 0xFFFF ? TRUE : FALSE;
}

void CObject::Serialize(CArchive&) {}

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext& dc) const
{
    // The cast selects the overload that prints an address. A plain this would select the one for
    // const CObject*, which calls Dump again and would recurse without end. Each piece goes out as
    // its own debug string, so one dump makes five.
    dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this) << "\n";
}

// ---- CDumpContext ------------------------------------------------------------------------

CDumpContext afxDump;

CDumpContext& CDumpContext::operator<<(LPCWSTR lpsz)
{
    debugText(lpsz == nullptr ? L"(NULL)" : lpsz);
    return *this;
}

CDumpContext& CDumpContext::operator<<(LPCSTR lpsz)
{
    if (lpsz == nullptr)
        debugText(L"(NULL)");
    else
        debugText(host::win::detail::ansiToWide(lpsz, std::strlen(lpsz)));
    return *this;
}

CDumpContext& CDumpContext::operator<<(const void* lp)
{
    wchar_t buf[40];
    // Prints upper-case hex without leading zeros, so address 0x1A2B appears as $1A2B. Even 16
    // digits with the dollar sign and terminator need only 18 of the 40 characters.
    std::swprintf(buf, 40, L"$%llX", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(lp)));
    debugText(buf);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject* pOb)
{
    // A null object is printed as NULL, without the parentheses used for null strings; any other
    // object writes its own text through the virtual Dump.
    if (pOb == nullptr)
        debugText(L"NULL");
    else
        pOb->Dump(*this);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject& ob)
{
    // Taking the address leads to the pointer overload, so both forms print alike.
    return *this << &ob;
}

CDumpContext& CDumpContext::operator<<(int n)
{
    debugText(std::to_wstring(n));
    return *this;
}

CDumpContext& CDumpContext::operator<<(UINT u)
{
    debugText(std::to_wstring(u));
    return *this;
}

CDumpContext& CDumpContext::operator<<(long n)
{
    debugText(std::to_wstring(n));
    return *this;
}

CDumpContext& CDumpContext::operator<<(unsigned long n)
{
    debugText(std::to_wstring(n));
    return *this;
}

CDumpContext& CDumpContext::operator<<(long long n)
{
    debugText(std::to_wstring(n));
    return *this;
}

CDumpContext& CDumpContext::operator<<(unsigned long long n)
{
    debugText(std::to_wstring(n));
    return *this;
}

CDumpContext& CDumpContext::operator<<(double d)
{
    wchar_t buf[64];
    std::swprintf(buf, 64, L"%f", d);
    debugText(buf);
    return *this;
}

CDumpContext& CDumpContext::operator<<(BYTE by)
{
    // Prints the number, not a character: 65 comes out as 65, not as A.
    debugText(std::to_wstring(static_cast<unsigned>(by)));
    return *this;
}

CDumpContext& CDumpContext::operator<<(WORD w)
{
    // A WORD has no sign, so 0xFFFF prints as 65535.
    debugText(std::to_wstring(static_cast<unsigned>(w)));
    return *this;
}
