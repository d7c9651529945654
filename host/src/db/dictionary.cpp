// AcDbDictionary with its iterator, and AcDbXrecord.
#include "dbimpl.h"
#include "host/rb/groupcode.h"
#include "host/rb/resbuf.h"
#include "host/rx/detail/define.h"
#include "host/sim/sim.h"

using namespace host::db::detail;

HOST_RX_CONS(AcDbDictionary, AcDbObject, L"DICTIONARY")
HOST_RX_CONS(AcDbXrecord, AcDbObject, L"XRECORD")

// ---- AcDbDictionary --------------------------------------------------------------------

AcDbDictionary::AcDbDictionary() = default;
AcDbDictionary::~AcDbDictionary() = default;

// Index of the entry under key, or -1. Entries are kept in upper-cased key order.
int AcDbDictionary::find(const ACHAR* key) const
{
    if (key == nullptr)
        return -1;
    const std::wstring k = upper(key);
    for (int i = 0; i < m_entries.length(); ++i)
        if (upper(m_entries[i].key.GetString()) == k)
            return i;
    return -1;
}

namespace {
bool liveEntry(const AcDbDictionary::Entry& e)
{
    return e.id.isValid() && !e.id.isErased();
}
}  // namespace

Acad::ErrorStatus host::db::detail::dictionaryAttach(AcDbDictionary* dict, const ACHAR* key, AcDbObjectId id)
{
    if (key == nullptr || *key == 0)
        return Acad::eInvalidKey;
    auto& entries = const_cast<AcArray<AcDbDictionary::Entry>&>(dict->entries());
    const std::wstring k = upper(key);
    int at = 0;
    while (at < entries.length() && upper(entries[at].key.GetString()) < k)
        ++at;
    if (at < entries.length() && upper(entries[at].key.GetString()) == k)
        entries[at].id = id;
    else
        entries.insertAt(at, AcDbDictionary::Entry{CString(key), id});
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObjectId& id) const
{
    assertReadEnabled();
    const int i = find(key);
    if (i < 0 || !liveEntry(m_entries[i]))
        return Acad::eKeyNotFound;
    id = m_entries[i].id;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObject*& obj, AcDb::OpenMode mode) const
{
    obj = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getAt(key, id);
    if (es != Acad::eOk) {
        int injected = 0;
        if (host::sim::takeFault(host::sim::Fault::Open, injected))
            return static_cast<Acad::ErrorStatus>(injected);
        return es;
    }
    return acdbOpenAcDbObject(obj, id, mode);
}

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, ACHAR*& key) const
{
    CString k;
    Acad::ErrorStatus es = nameAt(id, k);
    if (es == Acad::eOk)
        key = acutNewString(k.GetString());
    return es;
}

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, CString& key) const
{
    assertReadEnabled();
    for (const Entry& e : m_entries)
        if (e.id == id && liveEntry(e)) {
            key = e.key;
            return Acad::eOk;
        }
    return Acad::eKeyNotFound;
}

bool AcDbDictionary::has(const ACHAR* key) const
{
    assertReadEnabled();
    const int i = find(key);
    return i >= 0 && liveEntry(m_entries[i]);
}

bool AcDbDictionary::has(AcDbObjectId id) const
{
    assertReadEnabled();
    for (const Entry& e : m_entries)
        if (e.id == id && liveEntry(e))
            return true;
    return false;
}

Adesk::UInt32 AcDbDictionary::numEntries() const
{
    assertReadEnabled();
    Adesk::UInt32 n = 0;
    for (const Entry& e : m_entries)
        if (liveEntry(e))
            ++n;
    return n;
}

Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* key, AcDbObject* obj, AcDbObjectId& id)
{
    if (obj == nullptr)
        return Acad::eNullObjectPointer;
    if (!isDatabaseResident())
        return Acad::eNotInDatabase;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    if (key == nullptr || *key == 0)
        return Acad::eInvalidKey;
    if (obj == this)
        return Acad::eSelfReference;
    if (obj->isDatabaseResident() && obj->database() != database())
        return Acad::eWrongDatabase;
    // The entry that the new one replaces is erased (unless it is the same object).
    const int old = find(key);
    if (old >= 0 && m_entries[old].id != obj->objectId())
        if (AcDbObject* prev = peek(m_entries[old].id); prev != nullptr && !prev->isErased()) {
            if (prev->isOpen())
                return Acad::eWasOpenForWrite;
            AcDbObjectAccess::setErased(prev, true);
        }
    if (obj->isDatabaseResident()) {
        // Taken over from its former dictionary, if any.
        if (auto* former = peekAs<AcDbDictionary>(obj->ownerId()); former != nullptr && former != this) {
            auto& fe = const_cast<AcArray<Entry>&>(former->entries());
            for (int i = 0; i < fe.length(); ++i)
                if (fe[i].id == obj->objectId()) {
                    fe.removeAt(i);
                    break;
                }
        }
        AcDbObjectAccess::setOwner(obj, objectId());
        id = obj->objectId();
    } else {
        id = addObject(database(), obj, objectId());
        AcDbObjectAccess::openForWriteNew(obj);
    }
    // Drop any other entry of this dictionary that held the object under another key.
    for (int i = 0; i < m_entries.length(); ++i)
        if (m_entries[i].id == id && upper(m_entries[i].key.GetString()) != upper(key)) {
            m_entries.removeAt(i);
            break;
        }
    return dictionaryAttach(this, key, id);
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key)
{
    AcDbObjectId id;
    return remove(key, id);
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key, AcDbObjectId& returnId)
{
    assertWriteEnabled();
    const int i = find(key);
    if (i < 0 || !liveEntry(m_entries[i]))
        return Acad::eKeyNotFound;
    returnId = m_entries[i].id;
    if (AcDbObject* o = peek(returnId))
        AcDbObjectAccess::setOwner(o, AcDbObjectId());
    m_entries.removeAt(i);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId id)
{
    assertWriteEnabled();
    for (int i = 0; i < m_entries.length(); ++i)
        if (m_entries[i].id == id) {
            if (AcDbObject* o = peek(id))
                AcDbObjectAccess::setOwner(o, AcDbObjectId());
            m_entries.removeAt(i);
            return Acad::eOk;
        }
    return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcDbDictionary::setName(const ACHAR* oldName, const ACHAR* newName)
{
    assertWriteEnabled();
    if (newName == nullptr || *newName == 0)
        return Acad::eInvalidKey;
    const int i = find(oldName);
    if (i < 0 || !liveEntry(m_entries[i]))
        return Acad::eKeyNotFound;
    const int clash = find(newName);
    if (clash >= 0 && clash != i && liveEntry(m_entries[clash]))
        return Acad::eDuplicateKey;
    const AcDbObjectId id = m_entries[i].id;
    m_entries.removeAt(i);
    if (clash >= 0 && clash != i)
        m_entries.removeAt(clash > i ? clash - 1 : clash);
    return dictionaryAttach(this, newName, id);
}

bool AcDbDictionary::isTreatElementsAsHard() const { assertReadEnabled(); return m_hard; }
void AcDbDictionary::setTreatElementsAsHard(bool doIt) { assertWriteEnabled(); m_hard = doIt; }

AcDbDictionaryIterator* AcDbDictionary::newIterator() const
{
    assertReadEnabled();
    return new AcDbDictionaryIterator(m_entries);
}

// ---- AcDbDictionaryIterator ------------------------------------------------------------

AcDbDictionaryIterator::AcDbDictionaryIterator(const AcArray<AcDbDictionary::Entry>& entries) : m_entries(entries)
{
    skipErased();
}
AcDbDictionaryIterator::~AcDbDictionaryIterator() = default;

void AcDbDictionaryIterator::skipErased()
{
    while (m_pos < m_entries.length() && !liveEntry(m_entries[m_pos]))
        ++m_pos;
}

const ACHAR* AcDbDictionaryIterator::name() const { return done() ? nullptr : m_entries[m_pos].key.GetString(); }
AcDbObjectId AcDbDictionaryIterator::objectId() const { return done() ? AcDbObjectId() : m_entries[m_pos].id; }
bool AcDbDictionaryIterator::done() const { return m_pos >= m_entries.length(); }

bool AcDbDictionaryIterator::next()
{
    if (done())
        return false;
    ++m_pos;
    skipErased();
    return !done();
}

bool AcDbDictionaryIterator::setPosition(AcDbObjectId id)
{
    for (int i = 0; i < m_entries.length(); ++i)
        if (m_entries[i].id == id) {
            m_pos = i;
            return true;
        }
    return false;
}

Acad::ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& obj, AcDb::OpenMode mode) const
{
    obj = nullptr;
    if (done())
        return Acad::eInvalidIndex;
    return acdbOpenAcDbObject(obj, m_entries[m_pos].id, mode);
}

// ---- AcDbXrecord -----------------------------------------------------------------------

AcDbXrecord::AcDbXrecord() = default;
AcDbXrecord::~AcDbXrecord() { acutRelRb(m_chain); }

// The stored chain is the record's own storage (held, so it is not counted as a caller's
// live chain); rbChain hands out copies, which are the caller's.
AcDbXrecord::AcDbXrecord(const AcDbXrecord& other) : AcDbObject(other), m_chain(host::rb::copyChain(other.m_chain)),
                                                     m_xlate(other.m_xlate)
{
    host::rb::holdChain(m_chain);
}

AcDbXrecord& AcDbXrecord::operator=(const AcDbXrecord& other)
{
    if (this != &other) {
        AcDbObject::operator=(other);
        resbuf* copy = host::rb::copyChain(other.m_chain);
        host::rb::holdChain(copy);
        acutRelRb(m_chain);
        m_chain = copy;
        m_xlate = other.m_xlate;
    }
    return *this;
}

HOST_COPY_FROM_(AcDbXrecord)

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf*& chain, AcDbDatabase*) const
{
    assertReadEnabled();
    chain = host::rb::copyChain(m_chain);
    return m_chain != nullptr && chain == nullptr ? Acad::eOutOfMemory : Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& chain, AcDbDatabase*)
{
    assertWriteEnabled();
    for (const resbuf* p = &chain; p != nullptr; p = p->rbnext)
        if (p->restype < 0 || p->restype >= 5000)
            return Acad::eInvalidInput;
    resbuf* copy = host::rb::copyChain(&chain);
    if (copy == nullptr)
        return Acad::eOutOfMemory;
    host::rb::holdChain(copy);
    acutRelRb(m_chain);
    m_chain = copy;
    return Acad::eOk;
}
