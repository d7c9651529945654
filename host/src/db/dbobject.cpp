// AcDbObject: identity, open state, erasing, extension dictionaries; and the open
// functions with their conflicts and injected faults.
#include <string>

#include "host/ap/dbapserv.h"
#include "dbimpl.h"
#include "host/rb/groupcode.h"
#include "host/rb/resbuf.h"
#include "host/rb/xdatastore.h"
#include "host/rx/detail/define.h"
#include "host/sim/sim.h"

using host::db::detail::fault;

// Tracks how an object is attached to its database and how it is open, and hands objects out by
// id. acdbOpenAcDbObject reaches the object through its id's stub, checks for conflicts, and then
// raises the reader or notifier count or sets the writer flag. close() ends one such open, while
// upgradeOpen and downgradeOpen trade a read open for a write open and back. erase and the
// extension dictionary methods need both a stub and the writer flag and answer with an error code
// otherwise, whereas the failed-assert handlers stop the host through fault.
HOST_RX_NO_CONS(AcDbObject, AcRxObject)

namespace {
constexpr int kMaxReaders = 256;

// Narrows the class name one character at a time for fault(), which takes char text; an object
// without a class gives "?".
std::string className(const AcDbObject* o)
{
    const AcRxClass* c = o->isA();
    std::string s;
    for (const ACHAR* p = c ? c->name() : L"?"; *p; ++p)
        s += static_cast<char>(*p);
    return s;
}
}  // namespace

AcDbObject::AcDbObject() = default;

// Copies take the stored extended data straight from the store, whatever the other
// object's open state; the copy holds its chain as its own storage.
AcDbObject::AcDbObject(const AcDbObject& other) : AcRxObject(other)
{
    host::db::XDataAccess::adopt(*this, host::rb::copyChain(host::db::XDataAccess::stored(other)));
}

AcDbObject& AcDbObject::operator=(const AcDbObject& other)
{
    // Only the extended data is replaced. The stub, owner, extension dictionary and open state of
    // this object stay as they were, so assigning contents to a resident object does not change
    // its identity. The guard avoids pointless copying onto itself.
    if (this != &other)
        host::db::XDataAccess::adopt(*this, host::rb::copyChain(host::db::XDataAccess::stored(other)));
    return *this;
}

AcDbObject::~AcDbObject()
{
    // While a stub is set, the database slot still refers to this object, so deleting it here
    // would leave that slot dangling.
    if (m_stub != nullptr)
        fault("a database-resident object was deleted directly (close it instead)", className(this).c_str());
    acutRelRb(m_pXData);
    m_pXData = nullptr;
}

AcDbObjectId AcDbObject::objectId() const { return AcDbObjectId::fromStub(m_stub); }
AcDbDatabase* AcDbObject::database() const { return m_stub ? m_stub->db : nullptr; }
AcDbHandle AcDbObject::handle() const { return m_stub ? m_stub->handle : AcDbHandle(); }

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId ownerId)
{
    assertWriteEnabled();
    m_ownerId = ownerId;
    return Acad::eOk;
}

// Any open will do: a notify open counts by itself, and so does whatever already permits reading.
bool AcDbObject::isNotifyEnabled() const { return m_notifiers > 0 || isReadEnabled(); }

void AcDbObject::notReadEnabled() const
{
    fault("object is not open for read", className(this).c_str());
}

void AcDbObject::notWriteEnabled() const
{
    fault("object is not open for write", className(this).c_str());
}

void AcDbObject::assertNotifyEnabled() const
{
    if (!isNotifyEnabled())
        fault("object is not open", className(this).c_str());
}

Acad::ErrorStatus AcDbObject::upgradeOpen()
{
    if (m_stub == nullptr || m_writer)
        return Acad::eWasOpenForWrite;
    if (m_readers == 0)
        return Acad::eNotOpenForRead;
    // The caller must be the sole reader, because other readers would see the object change under
    // them. With m_readers at 1 the upgrade goes through; at 2 it is refused and both reads stay
    // open.
    if (m_readers > 1)
        return Acad::eHadMultipleReaders;
    // The read open becomes the write open instead of adding to it, so a single close() still
    // balances the original open.
    m_readers = 0;
    m_writer = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen()
{
    if (m_stub == nullptr)
        return Acad::eNotInDatabase;
    if (!m_writer)
        return m_readers > 0 ? Acad::eWasOpenForRead : Acad::eNotOpenForWrite;
    m_writer = false;
    m_isNew = false;
    // A writer excludes readers, so the count is set to exactly one, the caller's own, which still
    // needs its close().
    m_readers = 1;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::close()
{
    if (m_stub == nullptr)
        return Acad::eNotInDatabase;
    // One call ends one open, taking the writer first, then readers, then notifiers. With two
    // readers and one notifier, three calls bring both counts to zero and a fourth answers
    // eNotOpenForRead.
    if (m_writer) {
        m_writer = false;
        m_isNew = false;
        // Noted at every close of a write open, whether or not the caller altered something.
        host::db::detail::noteChanged(m_stub->number);
    } else if (m_readers > 0) {
        --m_readers;
    } else if (m_notifiers > 0) {
        --m_notifiers;
    } else {
        return Acad::eNotOpenForRead;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::cancel()
{
    if (m_stub != nullptr && m_writer) {
        host::sim::notImplemented("AcDbObject::cancel of an open for write (changes kept)");
        close();
        return Acad::eNotImplementedYet;
    }
    return close();
}

namespace {
// Objects the drawing cannot do without.
bool isStandardObject(const AcDbObject* o)
{
    const AcDbDatabase* db = o->database();
    if (db == nullptr)
        return false;
    const auto& d = db->impl();
    const AcDbObjectId id = o->objectId();
    // The ids are read from the database on each call, so the protection follows whatever clayer
    // holds at that moment. Slots that are still null are passed over.
    for (const AcDbObjectId& s : {d.blockTable, d.layerTable, d.linetypeTable, d.textStyleTable, d.regAppTable,
                                  d.dimStyleTable, d.ucsTable, d.viewTable, d.viewportTable, d.namedObjects,
                                  d.modelSpace, d.paperSpace, d.layerZero, d.ltByLayer, d.ltByBlock,
                                  d.ltContinuous, d.clayer})
        if (!s.isNull() && s == id)
            return true;
    return false;
}
}  // namespace

Acad::ErrorStatus AcDbObject::erase(bool erasing)
{
    if (m_stub == nullptr)
        return Acad::eNotInDatabase;
    if (!m_writer)
        return Acad::eNotOpenForWrite;
    // erase(false) brings an erased object back; asking for the state it already has is reported
    // as an error. The standard-object test below applies only when erasing.
    if (erasing == m_erased)
        return erasing ? Acad::eWasErased : Acad::eWasNotErased;
    if (erasing && isStandardObject(this))
        return Acad::eCannotBeErasedByCaller;
    m_erased = erasing;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::createExtensionDictionary()
{
    if (m_stub == nullptr)
        return Acad::eNotInDatabase;
    if (!m_writer)
        return Acad::eNotOpenForWrite;
    // A null, invalid or erased id does not block creation; its place in m_extDict is taken by the
    // new dictionary.
    if (!m_extDict.isNull() && m_extDict.isValid() && !m_extDict.isErased())
        return Acad::eAlreadyInDb;
    auto* dict = new AcDbDictionary;
    // Must come before addObject: the setter asserts write access, and addObject leaves the
    // dictionary closed.
    dict->setTreatElementsAsHard(true);
    m_extDict = host::db::detail::addObject(m_stub->db, dict, objectId());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::releaseExtensionDictionary()
{
    if (m_stub == nullptr)
        return Acad::eNotInDatabase;
    if (!m_writer)
        return Acad::eNotOpenForWrite;
    auto* dict = host::db::detail::peekAs<AcDbDictionary>(m_extDict);
    if (dict == nullptr || dict->isErased())
        return Acad::eNullObjectId;
    if (dict->numEntries() != 0)
        return Acad::eContainerNotEmpty;
    if (dict->isOpen())
        return Acad::eWasOpenForWrite;
    // No write open of the dictionary ends here, so close() will not note the change; setErased
    // does that itself.
    AcDbObjectAccess::setErased(dict, true);
    m_extDict.setNull();
    return Acad::eOk;
}

void AcDbObject::list() const
{
    assertReadEnabled();
    CString line;
    // A 64-bit handle takes at most 16 hex digits, so 20 characters leave room for the terminator.
    ACHAR h[20];
    handle().getIntoAsciiBuffer(h, 20);
    line.Format(L"\n%s  Handle = %s\n", isA() ? isA()->name() : L"?", h);
    acdbHostApplicationServices()->displayString(line.GetString(), line.GetLength());
}

// ---- opening ---------------------------------------------------------------------------

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased)
{
    // Cleared first so that every refusal leaves the caller with null; it is set only after the
    // open has been counted.
    obj = nullptr;
    int injected = 0;
    // An injected fault is taken before the id is looked at, so it also wins over a null or
    // unknown id.
    if (host::sim::takeFault(host::sim::Fault::Open, injected))
        return static_cast<Acad::ErrorStatus>(injected);
    if (id.isNull())
        return Acad::eNullObjectId;
    AcDbStub* s = id.stub();
    if (s == nullptr || s->object == nullptr)
        return Acad::eUnknownHandle;
    AcDbObject* o = s->object;
    if (o->isErased() && !openErased)
        return Acad::eWasErased;
    switch (mode) {
    case AcDb::kForRead:
        if (AcDbObjectAccess::writer(o))
            return Acad::eWasOpenForWrite;
        // Opens are allowed while the count is below 256, so the 256th reader succeeds and the
        // 257th gets eAtMaxReaders.
        if (AcDbObjectAccess::readers(o) >= kMaxReaders)
            return Acad::eAtMaxReaders;
        ++AcDbObjectAccess::readers(o);
        break;
    case AcDb::kForWrite:
        // With no check installed, every database may be written. The lock is tested before open
        // conflicts, so eLockViolation hides eWasOpenForRead and eWasOpenForWrite.
        if (host::db::detail::writeCheck() != nullptr && !host::db::detail::writeCheck()(o->database()))
            return Acad::eLockViolation;
        if (AcDbObjectAccess::writer(o))
            return Acad::eWasOpenForWrite;
        if (AcDbObjectAccess::readers(o) > 0)
            return Acad::eWasOpenForRead;
        AcDbObjectAccess::writer(o) = true;
        break;
    // Notify opens conflict with nothing and have no limit; they succeed even while a writer holds
    // the object.
    case AcDb::kForNotify:
        ++AcDbObjectAccess::notifiers(o);
        break;
    default:
        return Acad::eInvalidInput;
    }
    obj = o;
    return Acad::eOk;
}

host::db::detail::WriteCheck& host::db::detail::writeCheck()
{
    // A function-local static exists from its first use, whichever source file calls first. The
    // reference lets a caller install the check by assignment.
    static WriteCheck check = nullptr;
    return check;
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode, bool openErased)
{
    Acad::ErrorStatus es = acdbOpenObject(ent, id, mode, openErased);
    return es;
}
