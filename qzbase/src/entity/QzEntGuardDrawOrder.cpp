// CChangeEntDrawOrder: queued draw-order changes applied through the sort-entities table.
#include "qzbase/entity/QzEntGuardDrawOrder.h"

#include "qzbase/editor/QzView.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"

namespace QzCls::ent {
namespace {

constexpr int kGrowLength = 8;
constexpr int kSortentsAll = 127;  // the seven uses of the draw order
constexpr const wchar_t* kSortentsKey = L"ACAD_SORTENTS";

}  // namespace

CChangeEntDrawOrder::CChangeEntDrawOrder()
    : m_bottom(0, kGrowLength), m_top(0, kGrowLength), m_relative(0, kGrowLength)
{
}

CChangeEntDrawOrder::~CChangeEntDrawOrder() { ForceRegen(); }

int CChangeEntDrawOrder::moveToBottom(const AcDbObjectIdArray& ids)
{
    m_bottom.append(ids);
    return 1;
}

int CChangeEntDrawOrder::moveToTop(const AcDbObjectIdArray& ids)
{
    m_top.append(ids);
    return 1;
}

void CChangeEntDrawOrder::setRelativeDrawOrder(const AcDbObjectIdArray& ids) { m_relative.append(ids); }

int CChangeEntDrawOrder::moveBelow(const AcDbObjectIdArray& ids, AcDbObjectId target)
{
    return Insert(target, ids, m_below);
}

int CChangeEntDrawOrder::moveAbove(const AcDbObjectIdArray& ids, AcDbObjectId target)
{
    return Insert(target, ids, m_above);
}

int CChangeEntDrawOrder::Insert(const AcDbObjectId& target, const AcDbObjectIdArray& ids, TargetMap& map)
{
    try {
        if (target.isNull() || !target.isValid() || target.isErased())
            return 0;
        AcDbObjectIdArray live(0, kGrowLength);
        for (int i = 0; i < ids.length(); ++i) {
            if (ids[i].isValid() && !ids[i].isErased())
                live.append(ids[i]);
        }
        if (live.isEmpty())
            return 0;
        map[target] = live;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntGuardDrawOrder Insert 31/12/2026 2:00");
        return 0;
    }
}

int CChangeEntDrawOrder::ForceRegen()
{
    AcDbSortentsTable* table = nullptr;
    try {
        table = GetSortentsTable();
        if (!table) {
            clear();
            return 1;
        }
        if (!m_bottom.isEmpty())
            table->moveToBottom(m_bottom);
        if (!m_top.isEmpty())
            table->moveToTop(m_top);
        for (const auto& entry : m_below)
            table->moveBelow(entry.second, entry.first);
        for (const auto& entry : m_above)
            table->moveAbove(entry.second, entry.first);
        if (!m_relative.isEmpty()) {
            table->setRelativeDrawOrder(m_relative);
            table->moveToTop(m_relative);
        }
        table->close();
        table = nullptr;
        QzFun::RefreshDisplay();
        ads_regen();
        clear();
        return 1;
    } catch (...) {
        if (table)
            table->close();
        QzAcutPrintfErrMsg(L"\n FILE:QzEntGuardDrawOrder ForceRegen 31/12/2026 2:00");
        return 0;
    }
}

int CChangeEntDrawOrder::GetEnt(AcDbObjectId& id)
{
    try {
        if (!m_bottom.isEmpty())
            id = m_bottom.first();
        else if (!m_top.isEmpty())
            id = m_top.first();
        else if (!m_below.empty())
            id = m_below.begin()->first;
        else if (!m_above.empty())
            id = m_above.begin()->first;
        else if (!m_relative.isEmpty())
            id = m_relative.first();
        else
            return 0;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntGuardDrawOrder GetEnt 31/12/2026 2:00");
        return 0;
    }
}

AcDbSortentsTable* CChangeEntDrawOrder::GetSortentsTable()
{
    AcDbObjectId id;
    if (!GetEnt(id))
        return nullptr;
    configureSortents();
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || !entity)
        return nullptr;
    AcDbSortentsTable* table = get_sortents_table_of(entity);
    entity->close();
    return table;
}

AcDbSortentsTable* CChangeEntDrawOrder::get_sortents_table_of(AcDbEntity* entity)
{
    const AcDbObjectId ownerId = entity->ownerId();
    if (ownerId.isNull())
        return nullptr;
    AcDbBlockTableRecord* owner = nullptr;
    if (acdbOpenObject(owner, ownerId, AcDb::kForRead) != Acad::eOk || !owner)
        return nullptr;
    AcDbObjectId dictId = owner->extensionDictionary();
    if (dictId.isNull()) {
        if (owner->upgradeOpen() != Acad::eOk) {
            owner->close();
            return nullptr;
        }
        owner->createExtensionDictionary();
        dictId = owner->extensionDictionary();
        if (dictId.isNull()) {
            owner->close();
            return nullptr;
        }
    }
    owner->close();

    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk || !dict)
        return nullptr;
    AcDbObject* found = nullptr;
    AcDbObjectId tableId;
    if (dict->getAt(kSortentsKey, tableId) == Acad::eOk) {
        // An existing entry that does not open (open elsewhere, say) is never replaced:
        // that would throw away the drawing's draw order.
        if (acdbOpenObject(found, tableId, AcDb::kForWrite) != Acad::eOk)
            found = nullptr;
    } else {
        if (dict->upgradeOpen() != Acad::eOk) {
            dict->close();
            return nullptr;
        }
        AcDbSortentsTable* made = QZ_TRACK(new AcDbSortentsTable());
        if (!made) {
            dict->close();
            return nullptr;
        }
        if (dict->setAt(kSortentsKey, made, tableId) != Acad::eOk) {
            QZ_UNTRACK(made);
            delete made;
            dict->close();
            return nullptr;
        }
        QZ_UNTRACK(made);  // the dictionary's now
        made->setBlockId(ownerId);
        found = made;
    }
    dict->close();
    if (!found)
        return nullptr;
    if (AcDbSortentsTable* table = AcDbSortentsTable::cast(found))
        return table;
    found->close();
    return nullptr;
}

void CChangeEntDrawOrder::configureSortents()
{
    resbuf value{};
    if (acedGetVar(L"SORTENTS", &value) != RTNORM)
        return;
    const int current = value.restype == RTLONG ? static_cast<int>(value.resval.rlong) : value.resval.rint;
    if ((current & kSortentsAll) != kSortentsAll)
        setSortentsBits(current | kSortentsAll);
}

void CChangeEntDrawOrder::setSortentsBits(int bits)
{
    resbuf value{};
    value.restype = RTSHORT;
    value.resval.rint = static_cast<short>(bits);
    value.rbnext = nullptr;
    acedSetVar(L"SORTENTS", &value);
}

void CChangeEntDrawOrder::clear()
{
    m_bottom.setLogicalLength(0);
    m_top.setLogicalLength(0);
    m_below.clear();
    m_above.clear();
    m_relative.setLogicalLength(0);
}

}  // namespace QzCls::ent
