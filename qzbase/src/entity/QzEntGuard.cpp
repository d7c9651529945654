// Scoped entity guards: layer unlocking, hiding, highlighting and erasing at scope end.
#include "qzbase/entity/QzEntGuard.h"

#include "qzbase/entity/QzEntQuery.h"
#include "qzbase/entity/QzEntQueryTransform.h"
#include "qzbase/frame/QzErrLog.h"

#include "../geometry/QzScopedOpen.h"

namespace QzCls::ent {
namespace {

constexpr int kGrowLength = 8;

// Runs fn on every record of the database's layer table that is not erased, opened for
// write (records that do not open are skipped). Nothing when the table does not open.
template <class Fn>
void ForEachLayerForWrite(AcDbDatabase* db, Fn fn)
{
    if (!db)
        return;
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk || !table)
        return;
    AcDbLayerTableIterator* it = nullptr;
    if (table->newIterator(it, true, true) == Acad::eOk && it) {
        for (; !it->done(); it->step()) {
            AcDbLayerTableRecord* record = nullptr;
            if (it->getRecord(record, AcDb::kForWrite) != Acad::eOk || !record)
                continue;
            fn(record);
            record->close();
        }
        delete it;
    }
    table->close();
}

}  // namespace

// ---- CUnLockLayer ----------------------------------------------------------------------

CUnLockLayer::CUnLockLayer(AcDbDatabase* db) : m_layers(0, kGrowLength), m_db(db)
{
    ForEachLayerForWrite(m_db, [this](AcDbLayerTableRecord* record) {
        if (record->isLocked()) {
            m_layers.append(record->objectId());
            record->setIsLocked(false);
        }
    });
}

CUnLockLayer::~CUnLockLayer()
{
    if (m_layers.isEmpty())
        return;
    ForEachLayerForWrite(m_db, [this](AcDbLayerTableRecord* record) {
        if (m_layers.contains(record->objectId()))
            record->setIsLocked(true);
    });
}

// ---- CHideEnt --------------------------------------------------------------------------

CHideEnt::CHideEnt(const AcDbObjectIdArray& ids) { Hide(ids); }

CHideEnt::CHideEnt(const AcDbObjectId& id)
{
    AcDbObjectIdArray one;
    one.append(id);
    Hide(one);
}

CHideEnt::~CHideEnt() { SetVisible(1); }

void CHideEnt::Hide(const AcDbObjectIdArray& ids)
{
    // An entity that is hidden already is not ours to show at the end.
    for (int i = 0; i < ids.length(); ++i) {
        QzFun::detail::QzScopedOpen<AcDbEntity> entity(ids[i], AcDb::kForRead);
        if (entity && entity->visibility() == AcDb::kVisible)
            m_ids.append(ids[i]);
    }
    SetVisible(0);
}

void CHideEnt::SetVisible(int value) { QzFun::ent::SetEntVisible(m_ids, value); }

// ---- CHightEnt -------------------------------------------------------------------------

CHightEnt::CHightEnt() : m_ids(0, kGrowLength) {}

CHightEnt::~CHightEnt()
{
    for (int i = 0; i < m_ids.length(); ++i)
        QzFun::ent::UnHighLight(m_ids[i]);
}

int CHightEnt::AddEnt(const AcDbObjectId& id)
{
    try {
        if (!id.isValid())
            return 0;
        const int result = QzFun::ent::HighLight(id);
        m_ids.append(id);
        return result;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntGuard CHightEnt::AddEnt 31/12/2026 1:55");
        return 0;
    }
}

int CHightEnt::AddEnt(const AcDbObjectIdArray& ids)
{
    try {
        if (ids.isEmpty())
            return 0;
        for (int i = 0; i < ids.length(); ++i)
            AddEnt(ids[i]);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntGuard CHightEnt::AddEnt(ids) 31/12/2026 1:55");
        return 0;
    }
}

// ---- erase guards ----------------------------------------------------------------------

CEraseWhenQuit::CEraseWhenQuit(AcDbObjectId& id) : m_id(id) {}

CEraseWhenQuit::~CEraseWhenQuit()
{
    if (m_id.isValid())
        QzFun::ent::Erase(m_id, true);
}

CEraseArrWhenQuit::CEraseArrWhenQuit(AcDbObjectIdArray& ids) : m_ids(ids) {}

CEraseArrWhenQuit::~CEraseArrWhenQuit()
{
    if (!m_ids.isEmpty())
        QzFun::ent::Erase(m_ids);
}

// ---- ClassTest -------------------------------------------------------------------------

int ClassTest::TestFun(int& n)
{
    try {
        n = 11;
        return 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntGuard ClassTest::TestFun 31/12/2026 1:55");
        return 0;
    }
}

}  // namespace QzCls::ent
