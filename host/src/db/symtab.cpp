// Symbol tables, their records and iterators; block table records with the entity
// append and the entity iterator.
#include <cwchar>
#include <string>
#include <unordered_map>
#include <vector>

#include "dbimpl.h"
#include "host/rb/resbuf.h"
#include "host/rx/detail/define.h"
#include "host/sim/sim.h"

using namespace host::db::detail;

HOST_RX_NO_CONS(AcDbSymbolTable, AcDbObject)
HOST_RX_NO_CONS(AcDbSymbolTableRecord, AcDbObject)
HOST_RX_CONS(AcDbBlockTable, AcDbSymbolTable, L"BLOCK_RECORD")
HOST_RX_CONS(AcDbBlockTableRecord, AcDbSymbolTableRecord, L"BLOCK_RECORD")
HOST_RX_CONS(AcDbLayerTable, AcDbSymbolTable, L"LAYER")
HOST_RX_CONS(AcDbLayerTableRecord, AcDbSymbolTableRecord, L"LAYER")
HOST_RX_CONS(AcDbLinetypeTable, AcDbSymbolTable, L"LTYPE")
HOST_RX_CONS(AcDbLinetypeTableRecord, AcDbSymbolTableRecord, L"LTYPE")
HOST_RX_CONS(AcDbTextStyleTable, AcDbSymbolTable, L"STYLE")
HOST_RX_CONS(AcDbTextStyleTableRecord, AcDbSymbolTableRecord, L"STYLE")
HOST_RX_CONS(AcDbRegAppTable, AcDbSymbolTable, L"APPID")
HOST_RX_CONS(AcDbRegAppTableRecord, AcDbSymbolTableRecord, L"APPID")
HOST_RX_CONS(AcDbDimStyleTable, AcDbSymbolTable, L"DIMSTYLE")
HOST_RX_CONS(AcDbDimStyleTableRecord, AcDbSymbolTableRecord, L"DIMSTYLE")
HOST_RX_CONS(AcDbUCSTable, AcDbSymbolTable, L"UCS")
HOST_RX_CONS(AcDbUCSTableRecord, AcDbSymbolTableRecord, L"UCS")
HOST_RX_NO_CONS(AcDbAbstractViewTableRecord, AcDbSymbolTableRecord)
HOST_RX_CONS(AcDbViewTable, AcDbSymbolTable, L"VIEW")
HOST_RX_CONS(AcDbViewTableRecord, AcDbAbstractViewTableRecord, L"VIEW")
HOST_RX_CONS(AcDbViewportTable, AcDbSymbolTable, L"VPORT")
HOST_RX_CONS(AcDbViewportTableRecord, AcDbAbstractViewTableRecord, L"VPORT")

// ---- AcDbSymbolTable -------------------------------------------------------------------

AcDbSymbolTable::AcDbSymbolTable() = default;
AcRxClass* AcDbSymbolTable::recordClass() const { return AcDbSymbolTableRecord::desc(); }

struct AcDbSymbolTable::NameIndex {
    std::unordered_map<std::wstring, std::vector<AcDbObjectId>> byName;
};

AcDbSymbolTable::~AcDbSymbolTable() { delete m_index; }

AcDbObjectId AcDbSymbolTable::lookup(const ACHAR* name, bool erased) const
{
    if (name == nullptr)
        return AcDbObjectId();
    if (m_index == nullptr)
        m_index = new NameIndex;
    if (m_indexStale) {
        m_index->byName.clear();
        for (const AcDbObjectId& id : m_records)
            if (auto* rec = peekAs<AcDbSymbolTableRecord>(id))
                m_index->byName[upper(rec->nameRef())].push_back(id);
        m_indexStale = false;
    }
    auto it = m_index->byName.find(upper(name));
    if (it == m_index->byName.end())
        return AcDbObjectId();
    AcDbObjectId erasedMatch;
    for (const AcDbObjectId& id : it->second) {
        if (!id.isErased())
            return id;
        if (erased && erasedMatch.isNull())
            erasedMatch = id;
    }
    return erasedMatch;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& id, bool getErased) const
{
    assertReadEnabled();
    const AcDbObjectId found = lookup(name, getErased);
    if (found.isNull())
        return Acad::eKeyNotFound;
    id = found;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::openRecord(const ACHAR* name, AcDbObject*& rec, AcDb::OpenMode mode,
                                              bool openErased) const
{
    rec = nullptr;
    assertReadEnabled();
    const AcDbObjectId found = lookup(name, openErased);
    if (found.isNull()) {
        int injected = 0;
        if (host::sim::takeFault(host::sim::Fault::Open, injected))
            return static_cast<Acad::ErrorStatus>(injected);
        return Acad::eKeyNotFound;
    }
    return acdbOpenAcDbObject(rec, found, mode, openErased);
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                         bool openErased) const
{
    AcDbObject* o = nullptr;
    rec = nullptr;
    Acad::ErrorStatus es = openRecord(name, o, mode, openErased);
    if (es == Acad::eOk)
        rec = AcDbSymbolTableRecord::cast(o);
    return es;
}

bool AcDbSymbolTable::has(const ACHAR* name) const
{
    assertReadEnabled();
    return !lookup(name).isNull();
}

bool AcDbSymbolTable::has(AcDbObjectId id) const
{
    assertReadEnabled();
    return !id.isNull() && m_records.contains(id);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* rec)
{
    AcDbObjectId id;
    return add(id, rec);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* rec)
{
    if (rec == nullptr)
        return Acad::eNullObjectPointer;
    if (!isDatabaseResident())
        return Acad::eNotInDatabase;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    if (rec->isDatabaseResident())
        return Acad::eAlreadyInDb;
    if (!rec->isKindOf(recordClass()))
        return Acad::eNotThatKindOfClass;
    if (!rec->isValidName(rec->nameRef()))
        return Acad::eInvalidSymbolTableName;
    if (!lookup(rec->nameRef()).isNull())
        return Acad::eDuplicateRecordName;
    id = addObject(database(), rec, objectId());
    m_records.append(id);
    m_indexStale = true;
    AcDbObjectAccess::openForWriteNew(rec);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& it, bool atBeginning, bool skipDeleted) const
{
    assertReadEnabled();
    it = new AcDbSymbolTableIterator(m_records, atBeginning, skipDeleted);
    return Acad::eOk;
}

// Typed members of the concrete tables and iterators.
#define HOST_SYMTAB_DEFINE_(TABLE, RECORD, ITERATOR)                                                    \
    TABLE::TABLE() = default;                                                                           \
    AcRxClass* TABLE::recordClass() const { return RECORD::desc(); }                                    \
    Acad::ErrorStatus TABLE::getAt(const ACHAR* name, RECORD*& rec, AcDb::OpenMode mode, bool openErased) const \
    {                                                                                                   \
        rec = nullptr;                                                                                  \
        AcDbObject* o = nullptr;                                                                        \
        Acad::ErrorStatus es = openRecord(name, o, mode, openErased);                                   \
        if (es == Acad::eOk)                                                                            \
            rec = RECORD::cast(o);                                                                      \
        return es;                                                                                      \
    }                                                                                                   \
    Acad::ErrorStatus TABLE::add(RECORD* rec) { return AcDbSymbolTable::add(rec); }                     \
    Acad::ErrorStatus TABLE::add(AcDbObjectId& id, RECORD* rec) { return AcDbSymbolTable::add(id, rec); } \
    Acad::ErrorStatus TABLE::newIterator(ITERATOR*& it, bool atBeginning, bool skipDeleted) const       \
    {                                                                                                   \
        assertReadEnabled();                                                                            \
        it = new ITERATOR(recordIds(), atBeginning, skipDeleted);                                       \
        return Acad::eOk;                                                                               \
    }                                                                                                   \
    Acad::ErrorStatus ITERATOR::getRecord(RECORD*& rec, AcDb::OpenMode mode, bool openErased) const     \
    {                                                                                                   \
        rec = nullptr;                                                                                  \
        AcDbObjectId id;                                                                                \
        Acad::ErrorStatus es = getRecordId(id);                                                         \
        return es != Acad::eOk ? es : acdbOpenObject(rec, id, mode, openErased);                        \
    }

HOST_SYMTAB_DEFINE_(AcDbBlockTable, AcDbBlockTableRecord, AcDbBlockTableIterator)
HOST_SYMTAB_DEFINE_(AcDbLayerTable, AcDbLayerTableRecord, AcDbLayerTableIterator)
HOST_SYMTAB_DEFINE_(AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator)
HOST_SYMTAB_DEFINE_(AcDbTextStyleTable, AcDbTextStyleTableRecord, AcDbTextStyleTableIterator)
HOST_SYMTAB_DEFINE_(AcDbRegAppTable, AcDbRegAppTableRecord, AcDbRegAppTableIterator)
HOST_SYMTAB_DEFINE_(AcDbDimStyleTable, AcDbDimStyleTableRecord, AcDbDimStyleTableIterator)
HOST_SYMTAB_DEFINE_(AcDbUCSTable, AcDbUCSTableRecord, AcDbUCSTableIterator)
HOST_SYMTAB_DEFINE_(AcDbViewTable, AcDbViewTableRecord, AcDbViewTableIterator)
HOST_SYMTAB_DEFINE_(AcDbViewportTable, AcDbViewportTableRecord, AcDbViewportTableIterator)

// ---- AcDbSymbolTableIterator -----------------------------------------------------------

AcDbSymbolTableIterator::AcDbSymbolTableIterator(const AcDbObjectIdArray& ids, bool atBeginning, bool skipDeleted)
{
    m_cursor.ids = ids;
    m_cursor.start(atBeginning, skipDeleted);
}
AcDbSymbolTableIterator::~AcDbSymbolTableIterator() = default;

void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) { m_cursor.start(atBeginning, skipDeleted); }
bool AcDbSymbolTableIterator::done() const { return m_cursor.done(); }
void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) { m_cursor.step(forward, skipDeleted); }

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const
{
    return m_cursor.current(id) ? Acad::eOk : Acad::eInvalidIndex;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                                     bool openErased) const
{
    rec = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getRecordId(id);
    return es != Acad::eOk ? es : acdbOpenObject(rec, id, mode, openErased);
}

Acad::ErrorStatus AcDbSymbolTableIterator::seek(AcDbObjectId id)
{
    return m_cursor.seek(id) ? Acad::eOk : Acad::eInvalidInput;
}

// ---- AcDbSymbolTableRecord -------------------------------------------------------------

AcDbSymbolTableRecord::AcDbSymbolTableRecord() = default;
AcDbSymbolTableRecord::~AcDbSymbolTableRecord() = default;

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const
{
    assertReadEnabled();
    name = m_name.GetString();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& name) const
{
    assertReadEnabled();
    name = acutNewString(m_name.GetString());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(CString& name) const
{
    assertReadEnabled();
    name = m_name;
    return Acad::eOk;
}

CString AcDbSymbolTableRecord::name() const
{
    assertReadEnabled();
    return m_name;
}

namespace {
bool validName(const ACHAR* name, bool leadingStar)
{
    if (name == nullptr || *name == 0)
        return false;
    const std::size_t n = std::wcslen(name);
    if (n > 255)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        const ACHAR c = name[i];
        if (c < 32)
            return false;
        if (c == L'*' && i == 0 && leadingStar && n > 1)
            continue;
        if (std::wcschr(L"<>/\\\":;?*|,=`", c) != nullptr)
            return false;
    }
    return true;
}
}  // namespace

bool AcDbSymbolTableRecord::isValidName(const ACHAR* name) const { return validName(name, false); }
bool AcDbBlockTableRecord::isValidName(const ACHAR* name) const { return validName(name, true); }
bool AcDbViewportTableRecord::isValidName(const ACHAR* name) const { return validName(name, true); }

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name)
{
    assertWriteEnabled();
    if (!isValidName(name))
        return Acad::eInvalidSymbolTableName;
    if (auto* table = peekAs<AcDbSymbolTable>(ownerId())) {
        const AcDbObjectId other = table->lookup(name);
        if (!other.isNull() && other != objectId())
            return Acad::eDuplicateRecordName;
        table->namesChanged();
    }
    m_name = name;
    return Acad::eOk;
}

// ---- AcDbBlockTableRecord --------------------------------------------------------------

AcDbBlockTableRecord::AcDbBlockTableRecord() = default;

// A copy holds no entities: they belong to the original block.
Acad::ErrorStatus AcDbBlockTableRecord::copyFrom(const AcRxObject* other)
{
    const AcDbBlockTableRecord* o = AcDbBlockTableRecord::cast(other);
    if (o == nullptr || o->isA() != isA())
        return Acad::eNotThatKindOfClass;
    assertWriteEnabled();
    o->assertReadEnabled();
    AcDbSymbolTableRecord::operator=(*o);
    m_origin = o->m_origin;
    m_comments = o->m_comments;
    return Acad::eOk;
}
AcDbBlockTableRecord::~AcDbBlockTableRecord() = default;

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity)
{
    AcDbObjectId id;
    return appendAcDbEntity(id, entity);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity)
{
    if (entity == nullptr)
        return Acad::eNullEntityPointer;
    if (!isDatabaseResident())
        return Acad::eNotInDatabase;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    if (entity->isDatabaseResident())
        return Acad::eAlreadyInDb;
    AcDbDatabase* db = database();
    // References into another drawing would dangle there.
    for (const AcDbObjectId& ref : {entity->layerId(), entity->linetypeId()})
        if (!ref.isNull() && ref.database() != db)
            return Acad::eWrongDatabase;
    int injected = 0;
    if (host::sim::takeFault(host::sim::Fault::Append, injected))
        return static_cast<Acad::ErrorStatus>(injected);
    entity->setDatabaseDefaults(db);
    id = addObject(db, entity, objectId());
    m_entities.append(id);
    AcDbObjectAccess::openForWriteNew(entity);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning,
                                                    bool skipDeleted) const
{
    assertReadEnabled();
    it = new AcDbBlockTableRecordIterator(objectId(), m_entities, atBeginning, skipDeleted);
    return Acad::eOk;
}

AcGePoint3d AcDbBlockTableRecord::origin() const { assertReadEnabled(); return m_origin; }
Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& p) { assertWriteEnabled(); m_origin = p; return Acad::eOk; }

bool AcDbBlockTableRecord::isLayout() const
{
    assertReadEnabled();
    const std::wstring n = upper(nameRef());
    return n == L"*MODEL_SPACE" || n.rfind(L"*PAPER_SPACE", 0) == 0;
}

AcDbObjectId AcDbBlockTableRecord::getLayoutId() const { assertReadEnabled(); return m_layoutId; }
Acad::ErrorStatus AcDbBlockTableRecord::setLayoutId(AcDbObjectId id) { assertWriteEnabled(); m_layoutId = id; return Acad::eOk; }

bool AcDbBlockTableRecord::isAnonymous() const
{
    assertReadEnabled();
    const std::wstring n = upper(nameRef());
    return n.size() >= 2 && n[0] == L'*' && n[1] == L'U';
}

bool AcDbBlockTableRecord::hasAttributeDefinitions() const
{
    assertReadEnabled();
    auto* attdef = static_cast<AcRxClass*>(acrxClassDictionary->at(L"AcDbAttributeDefinition"));
    if (attdef == nullptr)
        return false;
    for (const AcDbObjectId& id : m_entities) {
        AcDbObject* o = peek(id);
        if (o != nullptr && !o->isErased() && o->isKindOf(attdef))
            return true;
    }
    return false;
}

const ACHAR* AcDbBlockTableRecord::comments() const { assertReadEnabled(); return m_comments.GetString(); }
Acad::ErrorStatus AcDbBlockTableRecord::setComments(const ACHAR* text)
{
    assertWriteEnabled();
    m_comments = text ? text : L"";
    return Acad::eOk;
}

// ---- AcDbBlockTableRecordIterator ------------------------------------------------------

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(AcDbObjectId owner, const AcDbObjectIdArray& ids,
                                                           bool atBeginning, bool skipDeleted)
    : m_owner(owner)
{
    m_cursor.ids = ids;
    m_cursor.start(atBeginning, skipDeleted);
}
AcDbBlockTableRecordIterator::~AcDbBlockTableRecordIterator() = default;

void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) { m_cursor.start(atBeginning, skipDeleted); }
bool AcDbBlockTableRecordIterator::done() const { return m_cursor.done(); }
void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) { m_cursor.step(forward, skipDeleted); }

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const
{
    return m_cursor.current(id) ? Acad::eOk : Acad::eInvalidIndex;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& ent, AcDb::OpenMode mode, bool openErased) const
{
    ent = nullptr;
    AcDbObjectId id;
    if (!m_cursor.current(id))
        return Acad::eInvalidIndex;
    return acdbOpenObject(ent, id, mode, openErased);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(AcDbObjectId id)
{
    return m_cursor.seek(id) ? Acad::eOk : Acad::eInvalidInput;
}
