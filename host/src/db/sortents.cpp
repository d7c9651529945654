// AcDbSortentsTable and the block's access to it.
#include <algorithm>

#include "dbimpl.h"
#include "host/db/dbsort.h"
#include "host/rx/detail/define.h"

using namespace host::db::detail;

HOST_RX_CONS(AcDbSortentsTable, AcDbObject, L"SORTENTSTABLE")

AcDbSortentsTable::AcDbSortentsTable() = default;
AcDbSortentsTable::~AcDbSortentsTable() = default;

AcDbObjectId AcDbSortentsTable::blockId() const { assertReadEnabled(); return m_block; }
Acad::ErrorStatus AcDbSortentsTable::setBlockId(AcDbObjectId id)
{
    assertWriteEnabled();
    if (peekAs<AcDbBlockTableRecord>(id) == nullptr)
        return Acad::eInvalidInput;
    m_block = id;
    return Acad::eOk;
}

bool AcDbSortentsTable::order(AcDbObjectIdArray& full) const
{
    full.removeAll();
    auto* block = peekAs<AcDbBlockTableRecord>(m_block);
    if (block == nullptr)
        return false;
    const AcDbObjectIdArray& members = block->entityIds();
    auto live = [&](const AcDbObjectId& id) { return !id.isErased() && members.contains(id); };
    for (const AcDbObjectId& id : m_order)
        if (live(id))
            full.append(id);
    for (const AcDbObjectId& id : members)
        if (!id.isErased() && !full.contains(id))
            full.append(id);  // not placed yet: drawn in append order, above the placed ones
    return true;
}

bool AcDbSortentsTable::allInBlock(const AcDbObjectIdArray& ids, const AcDbObjectIdArray& full) const
{
    if (ids.isEmpty())
        return false;
    for (const AcDbObjectId& id : ids)
        if (!full.contains(id))
            return false;
    return true;
}

namespace {
// The ids in their current draw order.
AcDbObjectIdArray inDrawOrder(const AcDbObjectIdArray& ids, const AcDbObjectIdArray& full)
{
    AcDbObjectIdArray out;
    for (const AcDbObjectId& id : full)
        if (ids.contains(id))
            out.append(id);
    return out;
}
AcDbObjectIdArray without(const AcDbObjectIdArray& full, const AcDbObjectIdArray& ids)
{
    AcDbObjectIdArray out;
    for (const AcDbObjectId& id : full)
        if (!ids.contains(id))
            out.append(id);
    return out;
}
}  // namespace

Acad::ErrorStatus AcDbSortentsTable::moveToBottom(const AcDbObjectIdArray& ids)
{
    assertWriteEnabled();
    AcDbObjectIdArray full;
    if (!order(full) || !allInBlock(ids, full))
        return Acad::eInvalidInput;
    AcDbObjectIdArray result = inDrawOrder(ids, full);
    result.append(without(full, ids));
    m_order = result;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::moveToTop(const AcDbObjectIdArray& ids)
{
    assertWriteEnabled();
    AcDbObjectIdArray full;
    if (!order(full) || !allInBlock(ids, full))
        return Acad::eInvalidInput;
    AcDbObjectIdArray result = without(full, ids);
    result.append(inDrawOrder(ids, full));
    m_order = result;
    return Acad::eOk;
}

namespace {
Acad::ErrorStatus moveNextTo(AcDbObjectIdArray& full, const AcDbObjectIdArray& ids, AcDbObjectId target, bool above)
{
    if (ids.contains(target) || !full.contains(target))
        return Acad::eInvalidInput;
    const AcDbObjectIdArray moved = inDrawOrder(ids, full);
    AcDbObjectIdArray rest = without(full, ids);
    int at = rest.findFrom(target, 0) + (above ? 1 : 0);
    for (const AcDbObjectId& id : moved)
        rest.insertAt(at++, id);
    full = rest;
    return Acad::eOk;
}
}  // namespace

Acad::ErrorStatus AcDbSortentsTable::moveBelow(const AcDbObjectIdArray& ids, AcDbObjectId target)
{
    assertWriteEnabled();
    AcDbObjectIdArray full;
    if (!order(full) || !allInBlock(ids, full))
        return Acad::eInvalidInput;
    Acad::ErrorStatus es = moveNextTo(full, ids, target, false);
    if (es == Acad::eOk)
        m_order = full;
    return es;
}

Acad::ErrorStatus AcDbSortentsTable::moveAbove(const AcDbObjectIdArray& ids, AcDbObjectId target)
{
    assertWriteEnabled();
    AcDbObjectIdArray full;
    if (!order(full) || !allInBlock(ids, full))
        return Acad::eInvalidInput;
    Acad::ErrorStatus es = moveNextTo(full, ids, target, true);
    if (es == Acad::eOk)
        m_order = full;
    return es;
}

Acad::ErrorStatus AcDbSortentsTable::swapOrder(AcDbObjectId a, AcDbObjectId b)
{
    assertWriteEnabled();
    AcDbObjectIdArray full;
    int ia = -1, ib = -1;
    if (!order(full) || !full.find(a, ia) || !full.find(b, ib))
        return Acad::eInvalidInput;
    full.swap(ia, ib);
    m_order = full;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::setRelativeDrawOrder(const AcDbObjectIdArray& ids)
{
    assertWriteEnabled();
    AcDbObjectIdArray full;
    if (!order(full) || !allInBlock(ids, full))
        return Acad::eInvalidInput;
    int next = 0;
    for (int i = 0; i < full.length(); ++i)
        if (ids.contains(full[i]))
            full[i] = ids[next++];
    m_order = full;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::getFullDrawOrder(AcDbObjectIdArray& ids, Adesk::UInt8) const
{
    assertReadEnabled();
    return order(ids) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbSortentsTable::getRelativeDrawOrder(AcDbObjectIdArray& ids, Adesk::UInt8) const
{
    assertReadEnabled();
    AcDbObjectIdArray full;
    if (!order(full) || !allInBlock(ids, full))
        return Acad::eInvalidInput;
    ids = inDrawOrder(ids, full);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::firstEntityIsDrawnBeforeSecond(AcDbObjectId first, AcDbObjectId second,
                                                                    bool& result) const
{
    assertReadEnabled();
    AcDbObjectIdArray full;
    int a = -1, b = -1;
    if (!order(full) || !full.find(first, a) || !full.find(second, b))
        return Acad::eInvalidInput;
    result = a < b;
    return Acad::eOk;
}

// ---- the block's table -----------------------------------------------------------------

Acad::ErrorStatus AcDbBlockTableRecord::getSortentsTable(AcDbSortentsTable*& table, AcDb::OpenMode mode,
                                                         bool createIfNecessary)
{
    table = nullptr;
    assertReadEnabled();
    auto* dict = peekAs<AcDbDictionary>(extensionDictionary());
    AcDbObjectId id;
    if (dict != nullptr && !dict->isErased()) {
        const InternalRead reading(dict);
        dict->getAt(L"ACAD_SORTENTS", id);
    }
    if (id.isNull()) {
        if (!createIfNecessary)
            return Acad::eKeyNotFound;
        if (!isWriteEnabled())
            return Acad::eNotOpenForWrite;
        if (dict == nullptr || dict->isErased())
            if (Acad::ErrorStatus es = createExtensionDictionary(); es != Acad::eOk)
                return es;
        AcDbDictionary* writable = nullptr;
        if (Acad::ErrorStatus es = acdbOpenObject(writable, extensionDictionary(), AcDb::kForWrite); es != Acad::eOk)
            return es;
        auto* made = new AcDbSortentsTable;
        made->setBlockId(objectId());
        Acad::ErrorStatus es = writable->setAt(L"ACAD_SORTENTS", made, id);
        writable->close();
        if (es != Acad::eOk) {
            delete made;
            return es;
        }
        made->close();
    }
    return acdbOpenObject(table, id, mode);
}
