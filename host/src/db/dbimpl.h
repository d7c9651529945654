// Shared internals of the database sources: the id table, object bookkeeping and the
// registry of live databases.
#pragma once

#include <string>
#include <vector>

#include "host/db/dbdict.h"
#include "host/db/detail/changes.h"
#include "host/db/detail/internals.h"
#include "host/db/dbentity.h"

// Reaches the private bookkeeping of objects, tables and blocks.
struct AcDbObjectAccess {
    static void setStub(AcDbObject* o, AcDbStub* s) { o->m_stub = s; }
    static void setOwner(AcDbObject* o, AcDbObjectId id) { o->m_ownerId = id; }
    static void setExtDict(AcDbObject* o, AcDbObjectId id) { o->m_extDict = id; }
    static void setErased(AcDbObject* o, bool e)
    {
        o->m_erased = e;
        if (o->m_stub)
            host::db::detail::noteChanged(o->m_stub->number);
    }
    static void openForWriteNew(AcDbObject* o) { o->m_writer = true; o->m_isNew = true; }
    static int& readers(AcDbObject* o) { return o->m_readers; }
    static int& notifiers(AcDbObject* o) { return o->m_notifiers; }
    static bool& writer(AcDbObject* o) { return o->m_writer; }
    static resbuf*& xdata(AcDbObject* o) { return o->m_pXData; }
    static AcDbObjectIdArray& records(AcDbSymbolTable* t)
    {
        t->m_indexStale = true;
        return t->m_records;
    }
    static AcDbObjectIdArray& entities(AcDbBlockTableRecord* b) { return b->m_entities; }
    static AcDbObjectId& layer(AcDbEntity* e) { return e->m_layer; }
    static AcDbObjectId& linetype(AcDbEntity* e) { return e->m_linetype; }
    static bool colorSet(const AcDbEntity* e) { return e->m_colorSet; }
    static bool lineWeightSet(const AcDbEntity* e) { return e->m_lineWeightSet; }
};

namespace host::db::detail {

// Asked before an object of the database is opened for write; false refuses the open
// with eLockViolation. The document layer sets it: in the application context a write
// needs a lock on the database's document.
using WriteCheck = bool (*)(const AcDbDatabase* db);
WriteCheck& writeCheck();

// Lets host code read a closed object through its public getters for a moment, without
// counting as an open that conflicts with anything.
class InternalRead {
public:
    explicit InternalRead(const AcDbObject* o) : m_o(const_cast<AcDbObject*>(o)) { if (m_o) ++AcDbObjectAccess::readers(m_o); }
    ~InternalRead() { if (m_o) --AcDbObjectAccess::readers(m_o); }
    InternalRead(const InternalRead&) = delete;
    InternalRead& operator=(const InternalRead&) = delete;

private:
    AcDbObject* m_o;
};

// The slot of a numeric id, or null.
AcDbStub* stubOf(Adesk::IntDbId number);
// Adds obj to db as a closed object owned by owner, under handle (the next handle when
// null); answers its id.
AcDbObjectId addObject(AcDbDatabase* db, AcDbObject* obj, AcDbObjectId owner, AcDbHandle handle = AcDbHandle());
// The object of id without an open (null for a dead or null id).
AcDbObject* peek(AcDbObjectId id);
template <class T>
T* peekAs(AcDbObjectId id)
{
    return T::cast(peek(id));
}
// Every live database.
std::vector<AcDbDatabase*>& liveDatabases();
// Upper-cased copy for name comparisons without regard to case.
std::wstring upper(const ACHAR* s);
bool sameName(const ACHAR* a, const ACHAR* b);
// A new slot of db under handle, with no object yet.
AcDbStub* newStubFor(AcDbDatabase* db, const AcDbHandle& handle);
// Enters id under key in the dictionary (the object is resident and owned by it).
Acad::ErrorStatus dictionaryAttach(AcDbDictionary* dict, const ACHAR* key, AcDbObjectId id);
// The working database, making the host's first drawing when none was ever set.
AcDbDatabase* hostWorkingDatabase();
// The working database (host-wide).
AcDbDatabase*& workingDb();
// Stops the host with a message (always-on assertion).
[[noreturn]] void fault(const char* what, const char* detail);

}  // namespace host::db::detail

// The whole-contents copy of a host class: same class only, needs write.
#define HOST_COPY_FROM_(CLASS)                                             \
    Acad::ErrorStatus CLASS::copyFrom(const AcRxObject* other)             \
    {                                                                      \
        const CLASS* o = CLASS::cast(other);                               \
        if (o == nullptr || o->isA() != isA())                             \
            return Acad::eNotThatKindOfClass;                              \
        assertWriteEnabled();                                              \
        o->assertReadEnabled();                                            \
        *this = *o;                                                        \
        return Acad::eOk;                                                  \
    }
