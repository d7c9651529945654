// AcDbDatabase: the default drawing, the object store, current values and the live
// database registry with the session reset.
#include <algorithm>
#include <cwctype>

#include "dbimpl.h"
#include "host/ap/dbapserv.h"
#include "host/db/dbdict.h"
#include "host/db/dxf/fileio.h"
#include "host/rx/detail/define.h"
#include "host/sim/db.h"
#include "host/sim/sim.h"

namespace host::db::detail {
// Keeps a drawing's objects in slots, each a stub that ties a handle and a number to an object.
// newStubFor makes slots and addObject fills them; an id points at its stub, so it can exist
// before its object does. The constructor enters the database in the live list and can build the
// default drawing, and the destructor undoes both. The ids of the standard tables and records are
// cached in DatabaseImpl, set by buildDefaultDrawing or found again by relinkStandardObjects after
// the contents changed. The session hooks at the end delete the live databases and start a new
// working one.
Adesk::IntDbId registerStub(AcDbStub* stub);
void unregisterStub(AcDbStub* stub);
}  // namespace host::db::detail

using namespace host::db::detail;

HOST_RX_NO_CONS(AcDbDatabase, AcRxObject)

namespace host::db::detail {

// In order of creation. The constructor adds to this list and the destructor removes from it, so
// code that deletes databases must not hold an iterator into it.
std::vector<AcDbDatabase*>& liveDatabases()
{
    static std::vector<AcDbDatabase*> dbs;
    return dbs;
}

std::wstring upper(const ACHAR* s)
{
    // Null counts as the empty string, so sameName treats the two as equal.
    std::wstring u = s ? s : L"";
    for (auto& c : u)
        c = static_cast<wchar_t>(std::towupper(c));
    return u;
}

bool sameName(const ACHAR* a, const ACHAR* b) { return upper(a) == upper(b); }

// Looks the object up without opening it. The result is null for a null id and for a placeholder
// slot, but an erased object is returned, so callers that care test isErased() themselves.
AcDbObject* peek(AcDbObjectId id)
{
    AcDbStub* s = id.stub();
    return s ? s->object : nullptr;
}

namespace {

// Whether handle h lies past every handle in use (then no slot holds it): objects read
// from a file mostly come in ascending handle order, and this spares them the searches.
bool pastEveryHandle(const DatabaseImpl& d, Adesk::UInt64 h)
{
    // The map is ordered by handle, so its last key is the largest one in use and a single
    // comparison answers.
    return d.byHandle.empty() || d.byHandle.rbegin()->first < h;
}

// The slot under handle h, or null.
AcDbStub* slotAt(const DatabaseImpl& d, Adesk::UInt64 h)
{
    if (pastEveryHandle(d, h))
        return nullptr;
    auto it = d.byHandle.find(h);
    return it != d.byHandle.end() ? it->second : nullptr;
}

}  // namespace

// Makes a slot without an object. d.slots owns the stub, and byHandle only points at it. An
// indexed handle would have its entry replaced, so addObjectWithHandle and getAcDbObjectId search
// for it first.
AcDbStub* newStubFor(AcDbDatabase* db, const AcDbHandle& handle)
{
    DatabaseImpl& d = db->impl();
    auto stub = std::make_unique<AcDbStub>();
    stub->db = db;
    stub->handle = handle;
    stub->number = registerStub(stub.get());
    AcDbStub* raw = stub.get();
    d.slots.push_back(std::move(stub));
    // Appending with the end as hint avoids the tree search for handles that arrive in ascending
    // order.
    if (pastEveryHandle(d, handle.value()))
        d.byHandle.emplace_hint(d.byHandle.end(), handle.value(), raw);
    else
        d.byHandle[handle.value()] = raw;
    // The seed stays above every handle handed out: with the seed at 32, a slot for handle 80
    // moves it to 81, and the next new object gets 81.
    if (handle.value() >= d.handseed)
        d.handseed = handle.value() + 1;
    return raw;
}

// Puts an object into the database, which owns it from here on and deletes it in its destructor.
// Only the object's link to its owner is set; adding the id to the owner's own list is left to the
// caller.
AcDbObjectId addObject(AcDbDatabase* db, AcDbObject* obj, AcDbObjectId owner, AcDbHandle handle)
{
    DatabaseImpl& d = db->impl();
    AcDbStub* stub = nullptr;
    // A null handle asks for the next free one. newStubFor moves the seed on afterwards.
    if (handle.isNull()) {
        handle = AcDbHandle(d.handseed);
    } else {
        // Filling the waiting slot, instead of making another, lets ids handed out earlier for
        // this handle reach the object.
        AcDbStub* slot = slotAt(d, handle.value());
        if (slot != nullptr && slot->object == nullptr)
            stub = slot;  // a placeholder waiting for its object
    }
    if (stub == nullptr)
        stub = newStubFor(db, handle);
    stub->object = obj;
    AcDbObjectAccess::setStub(obj, stub);
    AcDbObjectAccess::setOwner(obj, owner);
    noteChanged(stub->number);
    return AcDbObjectId::fromStub(stub);
}

// Returned by reference because callers assign through it.
AcDbDatabase*& workingDb()
{
    static AcDbDatabase* db = nullptr;
    return db;
}

// ---- for the drawing-file reader and writer ---------------------------------------------

void forEachObject(const AcDbDatabase* db, const std::function<void(AcDbObject*)>& fn)
{
    // The list is taken before the first call, so fn may add objects without disturbing the walk;
    // those are not visited. The order is ascending by handle, and erased objects are included.
    std::vector<AcDbObject*> objects;
    for (const auto& [h, stub] : db->impl().byHandle)
        if (stub->object != nullptr)
            objects.push_back(stub->object);
    for (AcDbObject* o : objects)
        fn(o);
}

AcDbObject* createObject(const ACHAR* className)
{
    // An unknown class name ends in null. An object of a class outside the AcDbObject family is
    // deleted again, so the caller gets either an object it owns or null.
    auto* cls = static_cast<AcRxClass*>(acrxClassDictionary->at(className));
    if (cls == nullptr)
        return nullptr;
    AcRxObject* o = cls->create();
    AcDbObject* obj = AcDbObject::cast(o);
    if (obj == nullptr)
        delete o;
    return obj;
}

Acad::ErrorStatus addObjectWithHandle(AcDbDatabase* db, AcDbObject* obj, const AcDbHandle& handle,
                                      AcDbObjectId ownerId)
{
    // The checks run before anything changes, so after an error the object is still the caller's.
    if (db == nullptr || obj == nullptr)
        return Acad::eNullObjectPointer;
    if (obj->isDatabaseResident())
        return Acad::eAlreadyInDb;
    if (handle.isNull())
        return Acad::eNullHandle;
    // A slot without an object is a placeholder and does not count as in use; addObject fills it.
    const AcDbStub* slot = slotAt(db->impl(), handle.value());
    if (slot != nullptr && slot->object != nullptr)
        return Acad::eHandleInUse;
    addObject(db, obj, ownerId, handle);
    return Acad::eOk;
}

Acad::ErrorStatus attachToOwner(AcDbObject* obj, AcDbObjectId ownerId, const ACHAR* key)
{
    AcDbObject* owner = peek(ownerId);
    if (obj == nullptr || owner == nullptr)
        return Acad::eNullObjectId;
    // The object must already be in the database, as its id is what goes into the owner's list. An
    // owner that is no block, table or dictionary gets no list entry, just the link, and the
    // result is still eOk.
    AcDbObjectAccess::setOwner(obj, ownerId);
    const AcDbObjectId id = obj->objectId();
    if (auto* btr = AcDbBlockTableRecord::cast(owner)) {
        if (!AcDbEntity::cast(obj))
            return Acad::eNotAnEntity;
        AcDbObjectAccess::entities(btr).append(id);
    } else if (auto* table = AcDbSymbolTable::cast(owner)) {
        AcDbObjectAccess::records(table).append(id);
    } else if (auto* dict = AcDbDictionary::cast(owner)) {
        if (key == nullptr)
            return Acad::eInvalidKey;
        return dictionaryAttach(dict, key, id);
    }
    return Acad::eOk;
}

// Sets the next handle but keeps it above those in use: if the largest is 47, a seed of 16 becomes
// 48. An empty database accepts 1 or more.
void setHandseed(AcDbDatabase* db, const AcDbHandle& seed)
{
    DatabaseImpl& d = db->impl();
    Adesk::UInt64 floor = d.byHandle.empty() ? 1 : d.byHandle.rbegin()->first + 1;
    d.handseed = std::max<Adesk::UInt64>(seed.value(), floor);
}

// Finds the standard tables and records again by class and name. A caller that knows the objects
// which are not entities can pass them to spare the walk over the whole store.
void relinkStandardObjects(AcDbDatabase* db, const std::vector<const AcDbStub*>* nonEntities)
{
    DatabaseImpl& d = db->impl();
    d.blockTable = d.layerTable = d.linetypeTable = d.textStyleTable = d.regAppTable = d.dimStyleTable =
        d.ucsTable = d.viewTable = d.viewportTable = d.namedObjects = AcDbObjectId();
    // The objects looked at, in handle order either way (the last table of a kind and the
    // first owner-less dictionary win).
    std::vector<const AcDbStub*> stubs;
    if (nonEntities) {
        stubs = *nonEntities;
        // The caller's list may be in any order, and which table wins depends on the order, so a
        // copy of it is sorted.
        std::sort(stubs.begin(), stubs.end(),
                  [](const AcDbStub* a, const AcDbStub* b) { return a->handle.value() < b->handle.value(); });
    } else {
        stubs.reserve(d.byHandle.size());
        for (const auto& entry : d.byHandle)
            stubs.push_back(entry.second);
    }
    for (const AcDbStub* stub : stubs) {
        AcDbObject* o = stub->object;
        if (o == nullptr)
            continue;
        const AcDbObjectId id = o->objectId();
        // Each later table of a kind overwrites the earlier id. The dictionary test at the end has
        // a null check instead, which keeps the first one.
        if (AcDbBlockTable::cast(o)) d.blockTable = id;
        else if (AcDbLayerTable::cast(o)) d.layerTable = id;
        else if (AcDbLinetypeTable::cast(o)) d.linetypeTable = id;
        else if (AcDbTextStyleTable::cast(o)) d.textStyleTable = id;
        else if (AcDbRegAppTable::cast(o)) d.regAppTable = id;
        else if (AcDbDimStyleTable::cast(o)) d.dimStyleTable = id;
        else if (AcDbUCSTable::cast(o)) d.ucsTable = id;
        else if (AcDbViewTable::cast(o)) d.viewTable = id;
        else if (AcDbViewportTable::cast(o)) d.viewportTable = id;
        else if (AcDbDictionary::cast(o) && o->ownerId().isNull() && d.namedObjects.isNull()) d.namedObjects = id;
    }
    // A missing table or record gives a null id, so a drawing without a "Standard" style leaves
    // that field null.
    auto find = [&](AcDbObjectId table, const ACHAR* name) {
        auto* t = peekAs<AcDbSymbolTable>(table);
        return t ? t->lookup(name, true) : AcDbObjectId();
    };
    d.modelSpace = find(d.blockTable, ACDB_MODEL_SPACE);
    d.paperSpace = find(d.blockTable, ACDB_PAPER_SPACE);
    d.layerZero = find(d.layerTable, L"0");
    d.ltByLayer = find(d.linetypeTable, L"ByLayer");
    d.ltByBlock = find(d.linetypeTable, L"ByBlock");
    d.ltContinuous = find(d.linetypeTable, L"Continuous");
    d.styleStandard = find(d.textStyleTable, L"Standard");
    d.dimStandard = find(d.dimStyleTable, L"Standard");
    // A current value that still points at a record of the right kind is kept; otherwise it falls
    // back to the default found above. This has to follow the lookups.
    if (!peekAs<AcDbLayerTableRecord>(d.clayer)) d.clayer = d.layerZero;
    if (!peekAs<AcDbLinetypeTableRecord>(d.celtype)) d.celtype = d.ltByLayer;
    if (!peekAs<AcDbTextStyleTableRecord>(d.textstyle)) d.textstyle = d.styleStandard;
    if (!peekAs<AcDbDimStyleTableRecord>(d.dimstyle)) d.dimstyle = d.dimStandard;
}

// Exchanges everything two databases hold while the AcDbDatabase objects stay where they are, so
// pointers to them remain valid. Ids follow the contents, because the stubs move along with their
// slots.
void swapContents(AcDbDatabase* target, AcDbDatabase* source)
{
    DatabaseImpl& a = target->impl();
    DatabaseImpl& b = source->impl();
    const bool noDocA = a.noDocument, noDocB = b.noDocument;
    std::swap(a, b);
    noteDatabaseEvent();
    // Whether a database belongs to a document is a property of the database, not of its contents,
    // so the flags are put back after the swap.
    a.noDocument = noDocA;
    b.noDocument = noDocB;
    // Each stub still names the database it came from; without this, database() on an id would
    // give the wrong one.
    for (auto& s : a.slots)
        s->db = target;
    for (auto& s : b.slots)
        s->db = source;
}

std::wstring& fileNameOf(AcDbDatabase* db) { return db->impl().fileName; }

}  // namespace host::db::detail

// ---- construction ----------------------------------------------------------------------

namespace {

template <class Table>
AcDbObjectId addTable(AcDbDatabase* db)
{
    // Tables have no owner, shown by the null id.
    return addObject(db, new Table, AcDbObjectId());
}

template <class Record>
AcDbObjectId addRecord(AcDbDatabase* db, AcDbObjectId table, const ACHAR* name, Record* rec = nullptr)
{
    // A record prepared by the caller is taken over; without one, a plain record is made. The id
    // is also appended to the table, since addObject does not do that.
    if (rec == nullptr)
        rec = new Record;
    AcDbObjectAccess::setOwner(rec, table);
    rec->setName(name);
    const AcDbObjectId id = addObject(db, rec, table);
    AcDbObjectAccess::records(peekAs<AcDbSymbolTable>(table)).append(id);
    return id;
}

// Fills an empty database. Each object takes the next handle, so the order of these calls fixes
// the handles of the standard objects. Records that others refer to come first: linetypes before
// layer "0", the text style before the dimension style.
void buildDefaultDrawing(AcDbDatabase* db)
{
    DatabaseImpl& d = db->impl();
    d.blockTable = addTable<AcDbBlockTable>(db);
    d.layerTable = addTable<AcDbLayerTable>(db);
    d.textStyleTable = addTable<AcDbTextStyleTable>(db);
    d.linetypeTable = addTable<AcDbLinetypeTable>(db);
    d.viewTable = addTable<AcDbViewTable>(db);
    d.ucsTable = addTable<AcDbUCSTable>(db);
    d.viewportTable = addTable<AcDbViewportTable>(db);
    d.regAppTable = addTable<AcDbRegAppTable>(db);
    d.dimStyleTable = addTable<AcDbDimStyleTable>(db);
    d.namedObjects = addObject(db, new AcDbDictionary, AcDbObjectId());

    d.ltByBlock = addRecord<AcDbLinetypeTableRecord>(db, d.linetypeTable, L"ByBlock");
    d.ltByLayer = addRecord<AcDbLinetypeTableRecord>(db, d.linetypeTable, L"ByLayer");
    auto* continuous = new AcDbLinetypeTableRecord;
    continuous->setComments(L"Solid line");
    d.ltContinuous = addRecord<AcDbLinetypeTableRecord>(db, d.linetypeTable, L"Continuous", continuous);

    auto* zero = new AcDbLayerTableRecord;
    // A new layer needs a linetype id that already exists, hence "Continuous" is added above.
    zero->setLinetypeObjectId(d.ltContinuous);
    d.layerZero = addRecord<AcDbLayerTableRecord>(db, d.layerTable, L"0", zero);

    auto* standard = new AcDbTextStyleTableRecord;
    standard->setFileName(L"txt");
    d.styleStandard = addRecord<AcDbTextStyleTableRecord>(db, d.textStyleTable, L"Standard", standard);
    auto* dim = new AcDbDimStyleTableRecord;
    dim->setDimtxsty(d.styleStandard);
    d.dimStandard = addRecord<AcDbDimStyleTableRecord>(db, d.dimStyleTable, L"Standard", dim);
    addRecord<AcDbRegAppTableRecord>(db, d.regAppTable, L"ACAD");
    addRecord<AcDbViewportTableRecord>(db, d.viewportTable, L"*Active");

    d.modelSpace = addRecord<AcDbBlockTableRecord>(db, d.blockTable, ACDB_MODEL_SPACE);
    d.paperSpace = addRecord<AcDbBlockTableRecord>(db, d.blockTable, ACDB_PAPER_SPACE);

    // The current values start at the defaults just made, so they are set last.
    d.clayer = d.layerZero;
    d.celtype = d.ltByLayer;
    d.textstyle = d.styleStandard;
    d.dimstyle = d.dimStandard;
}

// Tells "no working database chosen yet" from "set to null on purpose". hostWorkingDatabase()
// creates one only in the first case.
bool s_workingSet = false;

}  // namespace

AcDbDatabase::AcDbDatabase(bool buildDefault, bool noDocument) : m_impl(new DatabaseImpl)
{
    m_impl->noDocument = noDocument;
    // The database is listed before its contents are built. With buildDefault false it stays
    // empty, and the standard ids are null until they are set later.
    liveDatabases().push_back(this);
    host::db::detail::noteDatabaseEvent();
    if (buildDefault)
        buildDefaultDrawing(this);
}

AcDbDatabase::~AcDbDatabase()
{
    host::dxf::releaseFiles(this);  // the drawing file it read is no longer held
    host::db::detail::noteDatabaseEvent();
    auto& live = liveDatabases();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Clears the working pointer, which would otherwise point at a deleted database.
    if (workingDb() == this)
        workingDb() = nullptr;
    for (auto& s : m_impl->slots) {
        if (AcDbObject* o = s->object) {
            // Both links are cut before the delete, so the object's destructor no longer sees a
            // slot, and an id looked up meanwhile gives null rather than an object being
            // destroyed.
            AcDbObjectAccess::setStub(o, nullptr);
            s->object = nullptr;
            delete o;
        }
        // Placeholder slots were registered as well, so this runs for slots without an object too.
        // The stubs themselves are freed with m_impl.
        unregisterStub(s.get());
    }
    delete m_impl;
}

// ---- tables ----------------------------------------------------------------------------

namespace {
template <class T>
Acad::ErrorStatus openStandard(AcDbObjectId id, T*& out, AcDb::OpenMode mode)
{
    out = nullptr;
    int injected = 0;
    if (id.isNull()) {
        // A null id never gets as far as acdbOpenObject, so a waiting Open fault is taken here and
        // is reported ahead of eNullObjectId.
        if (host::sim::takeFault(host::sim::Fault::Open, injected))
            return static_cast<Acad::ErrorStatus>(injected);
        return Acad::eNullObjectId;
    }
    return acdbOpenObject(out, id, mode);
}
}  // namespace

// This and the getters after it hand out an open object in the given mode, which the caller has to
// close. On a null id the pointer is set to null.
Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& t, AcDb::OpenMode m) { return openStandard(m_impl->blockTable, t, m); }
Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& t, AcDb::OpenMode m) { return openStandard(m_impl->layerTable, t, m); }
Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& t, AcDb::OpenMode m) { return openStandard(m_impl->linetypeTable, t, m); }
Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& t, AcDb::OpenMode m) { return openStandard(m_impl->textStyleTable, t, m); }
Acad::ErrorStatus AcDbDatabase::getRegAppTable(AcDbRegAppTable*& t, AcDb::OpenMode m) { return openStandard(m_impl->regAppTable, t, m); }
Acad::ErrorStatus AcDbDatabase::getDimStyleTable(AcDbDimStyleTable*& t, AcDb::OpenMode m) { return openStandard(m_impl->dimStyleTable, t, m); }
Acad::ErrorStatus AcDbDatabase::getUCSTable(AcDbUCSTable*& t, AcDb::OpenMode m) { return openStandard(m_impl->ucsTable, t, m); }
Acad::ErrorStatus AcDbDatabase::getViewTable(AcDbViewTable*& t, AcDb::OpenMode m) { return openStandard(m_impl->viewTable, t, m); }
Acad::ErrorStatus AcDbDatabase::getViewportTable(AcDbViewportTable*& t, AcDb::OpenMode m) { return openStandard(m_impl->viewportTable, t, m); }
Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& d, AcDb::OpenMode m) { return openStandard(m_impl->namedObjects, d, m); }

AcDbObjectId AcDbDatabase::blockTableId() const { return m_impl->blockTable; }
AcDbObjectId AcDbDatabase::layerTableId() const { return m_impl->layerTable; }
AcDbObjectId AcDbDatabase::linetypeTableId() const { return m_impl->linetypeTable; }
AcDbObjectId AcDbDatabase::textStyleTableId() const { return m_impl->textStyleTable; }
AcDbObjectId AcDbDatabase::regAppTableId() const { return m_impl->regAppTable; }
AcDbObjectId AcDbDatabase::dimStyleTableId() const { return m_impl->dimStyleTable; }
AcDbObjectId AcDbDatabase::UCSTableId() const { return m_impl->ucsTable; }
AcDbObjectId AcDbDatabase::viewTableId() const { return m_impl->viewTable; }
AcDbObjectId AcDbDatabase::viewportTableId() const { return m_impl->viewportTable; }
AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const { return m_impl->namedObjects; }
AcDbObjectId AcDbDatabase::modelSpaceId() const { return m_impl->modelSpace; }
AcDbObjectId AcDbDatabase::paperSpaceId() const { return m_impl->paperSpace; }
AcDbObjectId AcDbDatabase::byLayerLinetype() const { return m_impl->ltByLayer; }
AcDbObjectId AcDbDatabase::byBlockLinetype() const { return m_impl->ltByBlock; }
AcDbObjectId AcDbDatabase::continuousLinetype() const { return m_impl->ltContinuous; }
AcDbObjectId AcDbDatabase::layerZero() const { return m_impl->layerZero; }

// ---- current values --------------------------------------------------------------------

AcDbObjectId AcDbDatabase::currentSpaceId() const
{
    // The condition is the whole "or": model space is current when tilemode is on or when there is
    // no paper space to switch to.
    return m_impl->tilemode || m_impl->paperSpace.isNull() ? m_impl->modelSpace : m_impl->paperSpace;
}
bool AcDbDatabase::tilemode() const { return m_impl->tilemode; }
Acad::ErrorStatus AcDbDatabase::setTilemode(bool on) { m_impl->tilemode = on; return Acad::eOk; }

namespace {
template <class Record>
bool isRecordOf(const AcDbDatabase* db, AcDbObjectId id)
{
    // The type, the database and the erased state must all fit. A record of the same kind from
    // another drawing is refused, so current values stay within this database.
    auto* r = peekAs<Record>(id);
    return r != nullptr && r->database() == db && !r->isErased();
}
}  // namespace

AcDbObjectId AcDbDatabase::clayer() const { return m_impl->clayer; }
Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId id)
{
    if (!isRecordOf<AcDbLayerTableRecord>(this, id))
        return Acad::eInvalidInput;
    // A frozen layer cannot become current: nothing could be drawn on it.
    const auto* layer = peekAs<AcDbLayerTableRecord>(id);
    // Held while the layer's state is read, as the layer has not been opened here.
    const InternalRead reading(layer);
    if (layer->isFrozen())
        return Acad::eInvalidLayer;
    m_impl->clayer = id;
    return Acad::eOk;
}
AcDbObjectId AcDbDatabase::celtype() const { return m_impl->celtype; }
Acad::ErrorStatus AcDbDatabase::setCeltype(AcDbObjectId id)
{
    if (!isRecordOf<AcDbLinetypeTableRecord>(this, id))
        return Acad::eInvalidInput;
    m_impl->celtype = id;
    return Acad::eOk;
}
AcCmColor AcDbDatabase::cecolor() const { return m_impl->cecolor; }
Acad::ErrorStatus AcDbDatabase::setCecolor(const AcCmColor& c) { m_impl->cecolor = c; return Acad::eOk; }
AcDb::LineWeight AcDbDatabase::celweight() const { return m_impl->celweight; }
Acad::ErrorStatus AcDbDatabase::setCelweight(AcDb::LineWeight w) { m_impl->celweight = w; return Acad::eOk; }
double AcDbDatabase::celtscale() const { return m_impl->celtscale; }
Acad::ErrorStatus AcDbDatabase::setCeltscale(double s)
{
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(s > 0.0))
        return Acad::eInvalidInput;
    m_impl->celtscale = s;
    return Acad::eOk;
}
double AcDbDatabase::ltscale() const { return m_impl->ltscale; }
Acad::ErrorStatus AcDbDatabase::setLtscale(double s)
{
    if (!(s > 0.0))
        return Acad::eInvalidInput;
    m_impl->ltscale = s;
    return Acad::eOk;
}
AcDbObjectId AcDbDatabase::textstyle() const { return m_impl->textstyle; }
Acad::ErrorStatus AcDbDatabase::setTextstyle(AcDbObjectId id)
{
    if (!isRecordOf<AcDbTextStyleTableRecord>(this, id))
        return Acad::eInvalidInput;
    m_impl->textstyle = id;
    return Acad::eOk;
}
AcDbObjectId AcDbDatabase::dimstyle() const { return m_impl->dimstyle; }
Acad::ErrorStatus AcDbDatabase::setDimstyle(AcDbObjectId id)
{
    if (!isRecordOf<AcDbDimStyleTableRecord>(this, id))
        return Acad::eInvalidInput;
    m_impl->dimstyle = id;
    return Acad::eOk;
}
double AcDbDatabase::textsize() const { return m_impl->textsize; }
Acad::ErrorStatus AcDbDatabase::setTextsize(double s) { m_impl->textsize = s; return Acad::eOk; }
AcGePoint3d AcDbDatabase::insbase() const { return m_impl->insbase; }
Acad::ErrorStatus AcDbDatabase::setInsbase(const AcGePoint3d& p) { m_impl->insbase = p; return Acad::eOk; }
AcGePoint3d AcDbDatabase::extmin() const { return m_impl->extmin; }
AcGePoint3d AcDbDatabase::extmax() const { return m_impl->extmax; }
Acad::ErrorStatus AcDbDatabase::setExtmin(const AcGePoint3d& p) { m_impl->extmin = p; return Acad::eOk; }
Acad::ErrorStatus AcDbDatabase::setExtmax(const AcGePoint3d& p) { m_impl->extmax = p; return Acad::eOk; }

Acad::ErrorStatus AcDbDatabase::updateExt(bool)
{
    AcDbExtents all;
    // Only live model-space entities count. Without a model space the result is the same as for an
    // empty one.
    auto* ms = peekAs<AcDbBlockTableRecord>(m_impl->modelSpace);
    if (ms != nullptr)
        for (const AcDbObjectId& id : ms->entityIds())
            if (auto* e = peekAs<AcDbEntity>(id))
                if (!e->isErased()) {
                    const InternalRead reading(e);
                    AcDbExtents ext;
                    // An entity that cannot give its extents is skipped and does not fail the
                    // update.
                    if (e->getGeomExtents(ext) == Acad::eOk)
                        all.addExt(ext);
                }
    if (all.isEmpty()) {
        // With nothing to measure, the minimum is set above the maximum. Such an inverted box
        // cannot be mistaken for a real one around the origin.
        m_impl->extmin = AcGePoint3d(1e20, 1e20, 1e20);
        m_impl->extmax = AcGePoint3d(-1e20, -1e20, -1e20);
    } else {
        m_impl->extmin = all.minPoint();
        m_impl->extmax = all.maxPoint();
    }
    return Acad::eOk;
}

Adesk::Int16 AcDbDatabase::pdmode() const { return m_impl->pdmode; }
Acad::ErrorStatus AcDbDatabase::setPdmode(Adesk::Int16 m) { m_impl->pdmode = m; return Acad::eOk; }
double AcDbDatabase::pdsize() const { return m_impl->pdsize; }
Acad::ErrorStatus AcDbDatabase::setPdsize(double s) { m_impl->pdsize = s; return Acad::eOk; }

// ---- handles and objects ---------------------------------------------------------------

AcDbHandle AcDbDatabase::handseed() const { return AcDbHandle(m_impl->handseed); }

// Finds the id for a handle. It may belong to a placeholder or an erased object, so success does
// not promise a usable object. On an error id is left alone.
Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                                Adesk::UInt32)
{
    if (handle.isNull())
        return Acad::eNullHandle;
    auto it = m_impl->byHandle.find(handle.value());
    if (it != m_impl->byHandle.end()) {
        id = AcDbObjectId::fromStub(it->second);
        return Acad::eOk;
    }
    if (!createIfNotFound)
        return Acad::eUnknownHandle;
    // Makes a placeholder, so a reference can be stored before its object has been read. addObject
    // fills the same slot once an object arrives with this handle.
    id = AcDbObjectId::fromStub(host::db::detail::newStubFor(this, handle));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* obj)
{
    AcDbObjectId id;
    return addAcDbObject(id, obj);
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* obj)
{
    if (obj == nullptr)
        return Acad::eNullObjectPointer;
    if (obj->isDatabaseResident())
        return Acad::eAlreadyInDb;
    int injected = 0;
    // The fault is taken after the argument checks and before the store changes, so the object
    // still belongs to the caller.
    if (host::sim::takeFault(host::sim::Fault::Append, injected))
        return static_cast<Acad::ErrorStatus>(injected);
    id = addObject(this, obj, obj->ownerId());
    // The new object is left open for write, and the caller closes it.
    AcDbObjectAccess::openForWriteNew(obj);
    return Acad::eOk;
}

bool AcDbDatabase::isNoDocument() const { return m_impl->noDocument; }

// ---- not built yet ---------------------------------------------------------------------

Acad::ErrorStatus AcDbDatabase::disableUndoRecording(bool disable)
{
    m_impl->undoRecording = !disable;
    return Acad::eOk;
}
bool AcDbDatabase::undoRecording() const { return m_impl->undoRecording; }

// ---- session ---------------------------------------------------------------------------

namespace host::sim {

void setWorkingDatabase(AcDbDatabase* db)
{
    // Marks the choice as made even for null, so hostWorkingDatabase() does not create a drawing
    // in its place.
    s_workingSet = true;
    workingDb() = db;
}

// Lists objects that still have a reader, writer or notifier, in all live databases, which shows
// missing closes.
std::vector<OpenObjectInfo> openObjects()
{
    std::vector<OpenObjectInfo> out;
    for (AcDbDatabase* db : liveDatabases())
        for (const auto& [h, stub] : db->impl().byHandle) {
            AcDbObject* o = stub->object;
            if (o == nullptr)
                continue;
            const int r = AcDbObjectAccess::readers(o), n = AcDbObjectAccess::notifiers(o);
            const bool w = AcDbObjectAccess::writer(o);
            if (!w && r == 0 && n == 0)
                continue;
            OpenObjectInfo info;
            info.id = o->objectId();
            info.className = o->isA() ? o->isA()->name() : L"?";
            // One entry per object, with the strongest mode and its count: two readers and one
            // notifier give kForRead with count 2.
            info.mode = w ? AcDb::kForWrite : (r > 0 ? AcDb::kForRead : AcDb::kForNotify);
            info.count = w ? 1 : (r > 0 ? r : n);
            out.push_back(info);
        }
    return out;
}

int liveDatabaseCount() { return static_cast<int>(liveDatabases().size()); }

void setPaperSpace(AcDbDatabase* db, bool paper)
{
    // Tilemode on means model space, so the flag is inverted.
    if (db != nullptr)
        db->setTilemode(!paper);
}

}  // namespace host::sim

// Creates the first drawing at the first request rather than at start-up. Later calls return what
// is set, which may be null.
AcDbDatabase* host::db::detail::hostWorkingDatabase()
{
    if (!s_workingSet) {
        s_workingSet = true;
        workingDb() = new AcDbDatabase;  // the host's first drawing, deleted at the next reset
    }
    return workingDb();
}

namespace {
// Initialising this constant registers the two session hooks, so no other code has to call a
// set-up function.
const bool s_resetRegistered = [] {
    // The destructor removes each database from the list, so taking the last one until the list is
    // empty ends and needs no iterator.
    host::sim::onReset(20, [] {
        while (!liveDatabases().empty())
            delete liveDatabases().back();
        // Databases release their drawing-file holds when destroyed, the last ones by the
        // shutdown hooks: touching the hold table in the first reset makes it before
        // those hooks are registered, so it is destroyed after they ran.
        host::dxf::releaseFiles(nullptr);
        // After a reset there is a fresh default drawing at once, so the lazy creation in
        // hostWorkingDatabase() is switched off.
        s_workingSet = true;
        workingDb() = new AcDbDatabase;
    });
    // Databases still alive when the process ends (after the documents closed theirs).
    host::sim::onShutdown(20, [] {
        while (!liveDatabases().empty())
            delete liveDatabases().back();
        // Nothing replaces the working database at shutdown, unlike at a reset.
        workingDb() = nullptr;
    });
    return true;
}();
}  // namespace

namespace host::db::detail {

// Makes the builder, which is local to this file, available to the rest of the database code. It
// adds a full set of objects at each call, so it is meant for an empty database.
void buildDefaultObjects(AcDbDatabase* db)
{
    buildDefaultDrawing(db);
}

}  // namespace host::db::detail
