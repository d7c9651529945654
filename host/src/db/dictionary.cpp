// AcDbDictionary with its iterator, and AcDbXrecord.
#include "dbimpl.h"
#include "host/rb/groupcode.h"
#include "host/rb/resbuf.h"
#include "host/rx/detail/define.h"
#include "host/sim/sim.h"

using namespace host::db::detail;

// Stores named object ids in dictionaries and resbuf chains in xrecords. A dictionary keeps two
// maps in step, upper-cased key to entry and id to upper-cased key, and changes to them go through
// attachEntry and dropKey, which also mark the cached entry list stale. Lookups skip entries whose
// object is erased, though such entries stay in the maps until they are dropped or replaced.
// Iterators walk the cached list, and setAt also takes care of ownership and of the object being
// replaced. An xrecord owns its chain and exchanges only copies with callers.
HOST_RX_CONS(AcDbDictionary, AcDbObject, L"DICTIONARY")
HOST_RX_CONS(AcDbXrecord, AcDbObject, L"XRECORD")

// ---- AcDbDictionary --------------------------------------------------------------------

AcDbDictionary::AcDbDictionary() = default;
AcDbDictionary::~AcDbDictionary() = default;

// The entry under key, or null.
const AcDbDictionary::Entry* AcDbDictionary::find(const ACHAR* key) const
{
    if (key == nullptr)
        return nullptr;
    auto it = m_byKey.find(upper(key));
    return it == m_byKey.end() ? nullptr : &it->second;
}

namespace {
// Asked of the id at each lookup rather than stored in the entry, so the answer follows the
// object's present state.
bool liveEntry(const AcDbDictionary::Entry& e)
{
    return e.id.isValid() && !e.id.isErased();
}
}  // namespace

const AcArray<AcDbDictionary::Entry>& AcDbDictionary::entries() const
{
    // The list is rebuilt only when read after a change. Erased entries are included, which is why
    // the iterator has to skip them.
    if (m_viewStale) {
        m_view.setLogicalLength(0);
        for (const auto& kv : m_byKey)
            m_view.append(kv.second);
        m_viewStale = false;
    }
    return m_view;
}

void AcDbDictionary::dropKey(const std::wstring& upperKey)
{
    auto it = m_byKey.find(upperKey);
    if (it == m_byKey.end())
        return;
    // The reverse entry goes only if it still names this key; if the id has since been filed under
    // another key, that newer link must survive.
    if (auto held = m_keyOfId.find(it->second.id.asOldId()); held != m_keyOfId.end() && held->second == upperKey)
        m_keyOfId.erase(held);
    m_byKey.erase(it);
    m_viewStale = true;
}

// Files id under key and keeps the two maps in agreement, with at most one key per non-null id. If
// an id is held under "A" and is attached as "b", the "A" entry is dropped, an entry "B" showing
// the text "b" is made, and the reverse map gives "B".
Acad::ErrorStatus AcDbDictionary::attachEntry(const ACHAR* key, AcDbObjectId id)
{
    if (key == nullptr || *key == 0)
        return Acad::eInvalidKey;
    const std::wstring k = upper(key);
    // The key is copied because dropKey erases the map node that owns held->second, and a
    // reference to it would dangle.
    if (!id.isNull())
        if (auto held = m_keyOfId.find(id.asOldId()); held != m_keyOfId.end() && held->second != k)
            dropKey(std::wstring(held->second));
    auto it = m_byKey.find(k);
    if (it != m_byKey.end()) {
        if (it->second.id != id) {
            // The id being displaced loses its reverse link, or a later search by that id would
            // lead to an entry now holding another object.
            if (auto held = m_keyOfId.find(it->second.id.asOldId()); held != m_keyOfId.end() && held->second == k)
                m_keyOfId.erase(held);
            it->second.id = id;  // the key keeps the case it was first written with
        }
    } else {
        m_byKey.emplace(k, Entry{CString(key), id});
    }
    // Null ids get no reverse link, since several keys could hold null and only one could be
    // recorded.
    if (!id.isNull())
        m_keyOfId[id.asOldId()] = k;
    m_viewStale = true;
    return Acad::eOk;
}

bool AcDbDictionary::detachEntry(AcDbObjectId id)
{
    auto held = m_keyOfId.find(id.asOldId());
    if (id.isNull() || held == m_keyOfId.end())
        return false;
    dropKey(std::wstring(held->second));
    return true;
}

Acad::ErrorStatus host::db::detail::dictionaryAttach(AcDbDictionary* dict, const ACHAR* key, AcDbObjectId id)
{
    return dict->attachEntry(key, id);
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObjectId& id) const
{
    assertReadEnabled();
    const Entry* e = find(key);
    if (e == nullptr || !liveEntry(*e))
        return Acad::eKeyNotFound;
    id = e->id;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObject*& obj, AcDb::OpenMode mode) const
{
    obj = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getAt(key, id);
    // A failed lookup never reaches acdbOpenAcDbObject, so a pending open fault is taken here; on
    // success that function takes it.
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
    // The string is a new allocation that the caller must free; on failure key is left untouched.
    if (es == Acad::eOk)
        key = acutNewString(k.GetString());
    return es;
}

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, CString& key) const
{
    assertReadEnabled();
    if (!has(id))
        return Acad::eKeyNotFound;
    // Neither at() can throw: has() found the id in the reverse map, and each key held there is
    // also in m_byKey.
    key = m_byKey.at(m_keyOfId.at(id.asOldId())).key;
    return Acad::eOk;
}

bool AcDbDictionary::has(const ACHAR* key) const
{
    assertReadEnabled();
    const Entry* e = find(key);
    return e != nullptr && liveEntry(*e);
}

bool AcDbDictionary::has(AcDbObjectId id) const
{
    assertReadEnabled();
    // The temporary entry, with an empty name, exists only to reuse the liveEntry test on a bare
    // id.
    return !id.isNull() && m_keyOfId.count(id.asOldId()) != 0 && liveEntry(Entry{CString(), id});
}

Adesk::UInt32 AcDbDictionary::numEntries() const
{
    assertReadEnabled();
    // Counted by a walk because the map size would include erased entries. Three entries with one
    // erased give 2.
    Adesk::UInt32 n = 0;
    for (const auto& kv : m_byKey)
        if (liveEntry(kv.second))
            ++n;
    return n;
}

// Puts obj under key, erasing a different object already there. A non-resident obj is added to
// this database and left open for write, so the caller must close it; a resident one keeps its
// open state and only changes owner.
Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* key, AcDbObject* obj, AcDbObjectId& id)
{
    if (obj == nullptr)
        return Acad::eNullObjectPointer;
    if (!isDatabaseResident())
        return Acad::eNotInDatabase;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    // Tested before anything is changed, because attachEntry would refuse a bad key only after the
    // old object was erased and the new one added.
    if (key == nullptr || *key == 0)
        return Acad::eInvalidKey;
    if (obj == this)
        return Acad::eSelfReference;
    if (obj->isDatabaseResident() && obj->database() != database())
        return Acad::eWrongDatabase;
    // The entry that the new one replaces is erased (unless it is the same object).
    if (const Entry* old = find(key); old != nullptr && old->id != obj->objectId())
        if (AcDbObject* prev = peek(old->id); prev != nullptr && !prev->isErased()) {
            // Any open on the old object stops the call, at a point where neither the dictionary
            // nor obj has been touched.
            if (prev->isOpen())
                return Acad::eWasOpenForWrite;
            AcDbObjectAccess::setErased(prev, true);
        }
    if (obj->isDatabaseResident()) {
        // Taken over from its former dictionary, if any.
        if (auto* former = peekAs<AcDbDictionary>(obj->ownerId()); former != nullptr && former != this)
            former->detachEntry(obj->objectId());
        AcDbObjectAccess::setOwner(obj, objectId());
        id = obj->objectId();
    } else {
        id = addObject(database(), obj, objectId());
        AcDbObjectAccess::openForWriteNew(obj);
    }
    // An entry of this dictionary that held the object under another key is dropped.
    return attachEntry(key, id);
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key)
{
    AcDbObjectId id;
    return remove(key, id);
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key, AcDbObjectId& returnId)
{
    assertWriteEnabled();
    const Entry* e = find(key);
    if (e == nullptr || !liveEntry(*e))
        return Acad::eKeyNotFound;
    returnId = e->id;
    // The object is not erased. It stays in the database with a null owner, and its id goes back
    // to the caller.
    if (AcDbObject* o = peek(returnId))
        AcDbObjectAccess::setOwner(o, AcDbObjectId());
    dropKey(upper(key));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId id)
{
    assertWriteEnabled();
    if (id.isNull() || m_keyOfId.count(id.asOldId()) == 0)
        return Acad::eKeyNotFound;
    if (AcDbObject* o = peek(id))
        AcDbObjectAccess::setOwner(o, AcDbObjectId());
    // Dropping the key through the reverse map saves the caller from having to know the name.
    detachEntry(id);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::setName(const ACHAR* oldName, const ACHAR* newName)
{
    assertWriteEnabled();
    if (newName == nullptr || *newName == 0)
        return Acad::eInvalidKey;
    const Entry* e = find(oldName);
    if (e == nullptr || !liveEntry(*e))
        return Acad::eKeyNotFound;
    // The clash may be the entry itself. Renaming "a" to "A" finds the same entry under the same
    // upper-cased key, so it is no duplicate.
    const Entry* clash = find(newName);
    if (clash != nullptr && clash != e && liveEntry(*clash))
        return Acad::eDuplicateKey;
    // Copied out because dropKey destroys the entry that e points to.
    const AcDbObjectId id = e->id;
    // Dropping first is what lets a change of case take effect, since attachEntry keeps the old
    // spelling when the key is still present.
    dropKey(upper(oldName));
    if (clash != nullptr && clash != e)
        dropKey(upper(newName));  // an erased entry under the new name gives way
    return attachEntry(newName, id);
}

bool AcDbDictionary::isTreatElementsAsHard() const { assertReadEnabled(); return m_hard; }
void AcDbDictionary::setTreatElementsAsHard(bool doIt) { assertWriteEnabled(); m_hard = doIt; }

AcDbDictionaryIterator* AcDbDictionary::newIterator() const
{
    assertReadEnabled();
    return new AcDbDictionaryIterator(entries());
}

// ---- AcDbDictionaryIterator ------------------------------------------------------------

AcDbDictionaryIterator::AcDbDictionaryIterator(const AcArray<AcDbDictionary::Entry>& entries) : m_entries(entries)
{
    // Positions on the first live entry, so an iterator over only erased entries starts out done.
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
    // With a live, an erased and a live entry, the first call moves from 0 to 2 and returns true;
    // the second reaches 3, the end, and returns false.
    ++m_pos;
    skipErased();
    return !done();
}

bool AcDbDictionaryIterator::setPosition(AcDbObjectId id)
{
    // The search starts from the beginning whatever the current position, and an id that is not
    // found leaves the position alone.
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
        // The new chain is complete before the old one is released, so the record never points to
        // freed storage.
        resbuf* copy = host::rb::copyChain(other.m_chain);
        host::rb::holdChain(copy);
        acutRelRb(m_chain);
        m_chain = copy;
        m_xlate = other.m_xlate;
    }
    return *this;
}

// The assignment inside copyFrom runs the operator above, so the chain is duplicated and not
// shared between the two records.
HOST_COPY_FROM_(AcDbXrecord)

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf*& chain, AcDbDatabase*) const
{
    assertReadEnabled();
    chain = host::rb::copyChain(m_chain);
    // An empty record yields a null chain with eOk; null means out of memory only when there was
    // something to copy.
    return m_chain != nullptr && chain == nullptr ? Acad::eOutOfMemory : Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& chain, AcDbDatabase*)
{
    assertWriteEnabled();
    // Every node is checked before anything is replaced, so one bad type leaves the stored chain
    // intact. Types 0 to 4999 pass; -1 and 5000 are refused.
    for (const resbuf* p = &chain; p != nullptr; p = p->rbnext)
        if (p->restype < 0 || p->restype >= 5000)
            return Acad::eInvalidInput;
    resbuf* copy = host::rb::copyChain(&chain);
    if (copy == nullptr)
        return Acad::eOutOfMemory;
    host::rb::holdChain(copy);
    // Released only after the copy succeeded, so running out of memory keeps the former contents.
    acutRelRb(m_chain);
    m_chain = copy;
    return Acad::eOk;
}
